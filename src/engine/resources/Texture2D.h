#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

struct SDL_Surface;

namespace engine {

// A decoded picture (RGBA, in an SDL surface; no display needed). A renderer
// may hang its own copy on the slot and is told to drop it when the pixels change.
class Texture2D : public Ref {
public:
    // nullptr when the file is missing or cannot be decoded.
    static Texture2D* createWithFile(const std::string& fullPath);
    // Takes ownership of the surface; nullptr for none.
    static Texture2D* createWithSurface(SDL_Surface* surface, const std::string& fullPath = {});
    // Decodes a file into an RGBA surface; safe off the main thread. nullptr on failure.
    static SDL_Surface* decodeFile(const std::string& fullPath);
    // While on, each file is decoded once and its pixels are shared by every later texture of it
    // (pictures are only read once decoded): for tools that open the same battle thousands of
    // times. Off forgets the kept pictures. Changes on disk go unseen while on.
    static void keepDecodedImages(bool keep);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    SDL_Surface* getSurface() const { return surface_; }
    const std::string& getPath() const { return path_; }
    // Decodes the file again, as after the drawing surface was lost.
    bool reload();

    using ReleaseRendererData = void (*)(void* data);
    void setRendererData(void* data, ReleaseRendererData release);
    void* getRendererData() const { return rendererData_; }

    ~Texture2D() override;

private:
    Texture2D() = default;
    void adopt(SDL_Surface* surface);
    void dropRendererData();

    SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::string path_;
    void* rendererData_ = nullptr;
    ReleaseRendererData releaseRendererData_ = nullptr;
};

}  // namespace engine
