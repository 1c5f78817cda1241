#pragma once

// Reads assets/manifest.txt: one line per file of the resource tree with its pixel size and the
// frame grids the game cuts from it, or its kind (particle, sound, text).

#include <string>
#include <vector>

namespace restest {

struct Grid {
    double x, y, cellW, cellH;
    int cols, rows;
};

struct Entry {
    enum class Kind { Image, Particle, Sound, Text };
    std::string path;
    Kind kind = Kind::Image;
    int width = 0, height = 0;
    std::vector<Grid> grids;
    double seconds = 0;
    bool loops = false;
};

// Throws std::runtime_error naming the line when the file cannot be read or a line is malformed.
std::vector<Entry> readManifest(const std::string& file);

// One path per line, blank lines and '#' comments skipped.
std::vector<std::string> readPathList(const std::string& file);

}  // namespace restest
