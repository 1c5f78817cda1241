/*
 * Gives a test its own directory of plain one-colour PNG and JPEG files. The constructor creates
 * the directory, the write calls fill it by relative path, and the destructor deletes the whole
 * tree, so an object must outlive the use of its paths.
 */
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace engine::testing {

// Writes real image files into a fresh temporary resource root, removed afterwards.
class ImageFiles {
public:
    ImageFiles() {
        // The counter separates objects within a process and the process id separates test
        // programs running side by side. Being atomic, it also gives distinct numbers to different
        // threads.
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("kordo-images-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root_);
    }
    ~ImageFiles() {
        // The overload with an error code reports failure without throwing; a filesystem exception
        // escaping a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    std::string root() const { return root_.string(); }
    std::string path(const std::string& relative) const { return (root_ / relative).string(); }

    void writePng(const std::string& relative, int w, int h) { write(relative, w, h, false); }
    void writeJpg(const std::string& relative, int w, int h) { write(relative, w, h, true); }

private:
    void write(const std::string& relative, int w, int h, bool jpg) {
        const std::filesystem::path file = root_ / relative;
        // Lets a relative path name folders that do not exist yet, such as "a/b.png".
        std::filesystem::create_directories(file.parent_path());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 100, 50, 255));
        if (jpg)
            IMG_SaveJPG(surface, file.c_str(), 90);
        else
            IMG_SavePNG(surface, file.c_str());
        SDL_FreeSurface(surface);
    }

    std::filesystem::path root_;
};

}  // namespace engine::testing
