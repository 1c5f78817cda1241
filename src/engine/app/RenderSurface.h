#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/SdlBackend.h"

namespace engine {

enum class RendererChoice { Automatic, OpenGL, Software };
bool parseRendererChoice(const std::string& name, RendererChoice& out);

struct WindowOptions {
    int width = 800;
    int height = 480;
    bool fullscreen = false;
    RendererChoice renderer = RendererChoice::Automatic;
    std::string title = "Kordo";
    int minWidth = 400;  // the player cannot shrink the window below this
    int minHeight = 240;
    std::string iconFile;  // an image file shown as the window's icon, when set
};

// Where frames go: a desktop window, or an offscreen surface drawn by SDL's
// software renderer when there is no display.
class RenderSurface {
public:
    virtual ~RenderSurface() = default;
    virtual SdlBackend& backend() = 0;
    virtual void present() = 0;
    // The frame drawn but not yet presented, as a PNG.
    virtual bool saveUnpresented(const std::string& path) = 0;
    virtual Size windowSize() const = 0;
    virtual SDL_Window* window() const { return nullptr; }
    virtual SDL_Renderer* renderer() const = 0;
    virtual std::string rendererName() const;

    // A window with the chosen renderer (falling back to software); null
    // when no window can be opened. Needs SDL's video subsystem.
    static std::unique_ptr<RenderSurface> openWindow(const WindowOptions& options, std::string* error);
    static std::unique_ptr<RenderSurface> offscreen(int width, int height);
};

}  // namespace engine
