/*
 * Provides two targets for frames behind one interface: a real window with its SDL renderer, and
 * an offscreen renderer that needs no window. The factory functions hand back either a working
 * surface or null, so callers test the pointer once. A frame is then drawn through the backend,
 * saved if wanted, and presented last, since saving reads the frame that has not been presented
 * yet.
 */
#include "engine/app/RenderSurface.h"

#include <SDL_image.h>

#include "engine/base/Log.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Screenshot.h"

namespace engine {
namespace {

class WindowSurface : public RenderSurface {
public:
    // Takes over both handles and destroys them with the surface.
    WindowSurface(SDL_Window* window, SDL_Renderer* renderer)
        : window_(window), renderer_(renderer), backend_(std::make_unique<SdlBackend>(renderer)) {}
    ~WindowSurface() override {
        // The backend was built on the renderer, and the renderer on the window, so they go in
        // reverse. Left to the member destructors, the backend would die after its renderer.
        backend_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
    }
    SdlBackend& backend() override { return *backend_; }
    void present() override { SDL_RenderPresent(renderer_); }
    bool saveUnpresented(const std::string& path) override { return saveRendererPng(renderer_, path); }
    // Window units, not pixels: on a high-DPI screen the drawable area can be larger. SDL's mouse
    // positions use these same units.
    Size windowSize() const override {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    SDL_Window* window() const override { return window_; }
    SDL_Renderer* renderer() const override { return renderer_; }

private:
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlBackend> backend_;
};

class OffscreenSurface : public RenderSurface {
public:
    OffscreenSurface(int width, int height) : out_(width, height) {}
    // Checked by `offscreen` before the surface is handed out, as `windowSize` reads through the
    // surface pointer without a test.
    bool valid() const { return out_.valid(); }
    SdlBackend& backend() override { return out_.backend(); }
    void present() override { SDL_RenderPresent(out_.renderer()); }
    bool saveUnpresented(const std::string& path) override { return out_.savePng(path); }
    SDL_Renderer* renderer() const override { return out_.renderer(); }
    Size windowSize() const override {
        return {static_cast<float>(out_.surface()->w), static_cast<float>(out_.surface()->h)};
    }

private:
    OffscreenRenderer out_;
};

}  // namespace

// Matches exact lower-case names. On any other text it returns false and leaves `out` as it was,
// so a caller's default survives.
bool parseRendererChoice(const std::string& name, RendererChoice& out) {
    if (name == "opengl")
        out = RendererChoice::OpenGL;
    else if (name == "software")
        out = RendererChoice::Software;
    else if (name == "auto")
        out = RendererChoice::Automatic;
    else
        return false;
    return true;
}

// Empty when SDL cannot describe the renderer or gives it no name.
std::string RenderSurface::rendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer(), &info) != 0 || !info.name) return {};
    return info.name;
}

std::unique_ptr<RenderSurface> RenderSurface::openWindow(const WindowOptions& options, std::string* error) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.renderer == RendererChoice::OpenGL) flags |= SDL_WINDOW_OPENGL;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, options.minWidth, options.minHeight);
    // Before anything is drawn, so even the first frame shows it.
    if (!options.iconFile.empty()) {
        // SDL keeps its own copy of the icon, so the surface is freed at once. A bad icon file is
        // logged and the window still opens.
        if (SDL_Surface* icon = IMG_Load(options.iconFile.c_str())) {
            SDL_SetWindowIcon(window, icon);
            SDL_FreeSurface(icon);
        } else {
            logResourceProblem(options.iconFile, "unreadable");
        }
    }
    SDL_Renderer* renderer = nullptr;
    if (options.renderer == RendererChoice::OpenGL) {
        // Must come before the renderer is made: index -1 lets SDL choose a driver, and the hint
        // steers that choice.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    } else if (options.renderer == RendererChoice::Automatic) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    }
    // Reached with null both when software was chosen and when the accelerated attempt failed.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        // Read before the window is destroyed, as a further SDL call could replace the message.
        if (error) *error = SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
    // Making a renderer may make the system window anew (an OpenGL one in place of a plain one),
    // which forgets the smallest size: it is set again on the window that now stands.
    SDL_SetWindowMinimumSize(window, options.minWidth, options.minHeight);
    return std::make_unique<WindowSurface>(window, renderer);
}

std::unique_ptr<RenderSurface> RenderSurface::offscreen(int width, int height) {
    auto surface = std::make_unique<OffscreenSurface>(width, height);
    if (!surface->valid()) return nullptr;
    return surface;
}

}  // namespace engine
