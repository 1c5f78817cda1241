// The English twin of the resource pack: every picture that carries words is
// drawn again under en/, at its own size, with other pixels; the text table
// holds both languages on every row, its English free of Chinese; and the
// game's code shows no Chinese of its own, so English screens come only from
// the table and the en/ pictures.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/resources/StringTable.h"
#include "resources/ResourceManifest.h"

namespace fs = std::filesystem;

namespace {

const std::string kRes = KORDO_RES_DIR;
const std::string kSource = KORDO_SOURCE_DIR;

// Han characters, CJK punctuation and full-width forms.
bool hasChinese(const std::string& utf8) {
    for (size_t i = 0; i + 2 < utf8.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        if ((b0 & 0xF0) != 0xE0) continue;
        const unsigned code = (b0 & 0x0Fu) << 12 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6 |
                              (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
        if ((code >= 0x3000 && code <= 0x9FFF) || (code >= 0xFF00 && code <= 0xFFEF)) return true;
    }
    return false;
}

struct Picture {
    explicit Picture(const std::string& path) : surface(IMG_Load(path.c_str())) {
        if (surface) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(surface);
            surface = rgba;
        }
    }
    ~Picture() { SDL_FreeSurface(surface); }
    std::string bytes() const {
        std::string out;
        for (int y = 0; y < surface->h; ++y)
            out.append(static_cast<const char*>(surface->pixels) + y * surface->pitch, surface->w * 4);
        return out;
    }
    SDL_Surface* surface;
};

TEST(EnglishPictures, EveryTwinMatchesAPictureOfThePackInSizeButNotInPixels) {
    std::map<std::string, std::pair<int, int>> images;
    for (const auto& e : restest::readManifest(kSource + "/assets/manifest.txt"))
        if (e.kind == restest::Entry::Kind::Image) images[e.path] = {e.width, e.height};
    const fs::path en = fs::path(kRes) / "en";
    ASSERT_TRUE(fs::is_directory(en));
    std::set<std::string> twins;
    for (const auto& file : fs::recursive_directory_iterator(en)) {
        if (!file.is_regular_file()) continue;
        const std::string path = fs::relative(file.path(), en).generic_string();
        twins.insert(path);
        SCOPED_TRACE(path);
        ASSERT_TRUE(images.count(path)) << "an English picture the game never names";
        Picture english(file.path().string()), chinese(kRes + "/" + path);
        ASSERT_NE(english.surface, nullptr);
        ASSERT_NE(chinese.surface, nullptr);
        EXPECT_EQ(english.surface->w, images[path].first);
        EXPECT_EQ(english.surface->h, images[path].second);
        EXPECT_NE(english.bytes(), chinese.bytes()) << "the words were not redrawn";
    }
    // Pictures with words on every screen a player meets first.
    for (const char* path : {"UI/start.png", "UI/help.png", "UI/over.png", "UI/awardShow.png", "UI/RGame.png",
                             "UI/Restart.png", "UI/Egame.png", "UI/tileWin.png", "UI/tileLose.png",
                             "UI/killEnemy.png", "UI/loadBG.jpg", "level/card2.jpg", "UI/helpShow.jpg"})
        EXPECT_TRUE(twins.count(path)) << path;
    // Pictures without words have no twin.
    for (const char* path : {"BG.jpg", "UI/bg.jpg", "icon.png"}) EXPECT_FALSE(twins.count(path)) << path;
}

TEST(EnglishText, EveryRowHasBothLanguagesAndItsEnglishNoChinese) {
    std::ifstream in(kSource + "/assets/strings.tsv");
    std::string line;
    int rows = 0;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
        ASSERT_EQ(fields.size(), 3u) << "line " << number << ": " << line;
        EXPECT_FALSE(fields[1].empty()) << "line " << number;
        EXPECT_FALSE(fields[2].empty()) << "line " << number;
        EXPECT_FALSE(hasChinese(fields[2])) << "line " << number << ": " << fields[2];
        ++rows;
    }
    EXPECT_GT(rows, 100);
}

// Text the code shows comes from the table; a Chinese literal in the code
// would show Chinese on an English screen.
TEST(EnglishText, TheCodeHoldsNoChineseStringOfItsOwn) {
    const std::regex literal(R"("(?:[^"\\\n]|\\.)*")");
    for (const auto& file : fs::recursive_directory_iterator(kSource + "/src")) {
        const std::string ext = file.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(file.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string code = line.substr(0, line.find("//"));
            for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it)
                EXPECT_FALSE(hasChinese(it->str())) << file.path().string() << ":" << number << ": " << line;
        }
    }
}

}  // namespace
