/*
 * Turns the text lists of the assets folder into entries and paths for the tests. Both readers
 * strip comments from each line and skip what is left empty; the manifest reader then lets the
 * second word of a line choose its kind. A file that cannot be opened throws, so a test does not
 * mistake it for an empty list.
 */
#include "resources/ResourceManifest.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace restest {
namespace {

// A '#' ends the text wherever it stands, so a path cannot contain one. Trimming '\r' lets files
// with Windows line ends read the same.
std::string stripComment(const std::string& line) {
    auto hash = line.find('#');
    std::string s = hash == std::string::npos ? line : line.substr(0, hash);
    auto b = s.find_first_not_of(" \t\r");
    auto e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Takes x,y,cellW,cellH,cols,rows with no spaces, since the caller splits the line at them:
// "0,0,54.375,100,8,1" is one row of eight cells, each 54.375 wide.
Grid parseGrid(const std::string& text, const std::string& where) {
    Grid g{};
    char c1, c2, c3, c4, c5;
    std::istringstream in(text);
    if (!(in >> g.x >> c1 >> g.y >> c2 >> g.cellW >> c3 >> g.cellH >> c4 >> g.cols >> c5 >> g.rows) ||
        c1 != ',' || c2 != ',' || c3 != ',' || c4 != ',' || c5 != ',')
        throw std::runtime_error("bad grid in " + where);
    return g;
}

}  // namespace

std::vector<Entry> readManifest(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file);
    std::vector<Entry> out;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Skipped lines count too, so the number in an error matches the file.
        ++number;
        std::string s = stripComment(line);
        if (s.empty()) continue;
        std::istringstream words(s);
        Entry e;
        std::string second;
        words >> e.path >> second;
        const std::string where = file + ":" + std::to_string(number);
        if (second == "particle") {
            e.kind = Entry::Kind::Particle;
        } else if (second == "text") {
            e.kind = Entry::Kind::Text;
        } else if (second == "sound") {
            e.kind = Entry::Kind::Sound;
            std::string flag;
            if (!(words >> e.seconds)) throw std::runtime_error("sound without length in " + where);
            while (words >> flag) e.loops = e.loops || flag == "loop";
        } else {
            // Any other second word is taken as an image's width.
            e.width = std::stoi(second);
            if (!(words >> e.height)) throw std::runtime_error("image without height in " + where);
            std::string token;
            while (words >> token) {
                // Searching backwards from position 0 can match only at the start, which makes
                // this a prefix test.
                if (token.rfind("grid=", 0) != 0)
                    throw std::runtime_error("unknown field " + token + " in " + where);
                e.grids.push_back(parseGrid(token.substr(5), where));
            }
        }
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<std::string> readPathList(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file);
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        std::string s = stripComment(line);
        if (!s.empty()) out.push_back(s);
    }
    return out;
}

}  // namespace restest
