// The generated resource tree against its manifest, and the manifest against the paths the game
// names: every file exists, decodes as its format, and every rectangle the game cuts fits.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "resources/ResourceManifest.h"

namespace fs = std::filesystem;
using restest::Entry;

namespace {

const std::string kRes = KORDO_RES_DIR;
const std::string kSource = KORDO_SOURCE_DIR;

// Parsed on the first call and kept in a function-local static, so the tests share one copy.
// readManifest throws on a bad file; the static then stays unset and the next caller parses again.
const std::vector<Entry>& manifest() {
    static const std::vector<Entry> entries = restest::readManifest(kSource + "/assets/manifest.txt");
    return entries;
}

// Reads up to n bytes. The buffer shrinks to what was really read, so a shorter file gives a
// shorter string and one that cannot be opened gives an empty one.
std::string head(const std::string& path, size_t n) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// The length check comes first because the unsigned subtraction would wrap round for a string
// shorter than its tail.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The result owns its surface and is empty when the file is absent or does not decode; callers
// test for that.
Surface loadImage(const std::string& path) { return Surface(IMG_Load(path.c_str())); }

// Rectangles the game's code cuts, independent of the manifest: a strip of `count` frames of
// w x h starting at (x, y), stepping by (dx, dy).
struct Cut {
    const char* path;
    // Fractions are allowed because some strips do not divide into whole pixels: eight frames of
    // 54.375 make a strip 435 wide.
    double x, y, w, h;
    int count;
    // Separate from the frame size so that a strip can run down as well as across: a step of (0,
    // 20) walks a column of rows 20 high.
    double dx, dy;
};
// A picture may appear in more than one cut. tx/hbhb.jpg is cut along its bottom row and down its
// right column; both end with the frame at (1792, 1792), so the picture must be at least 2048 by
// 2048.
constexpr Cut kCuts[] = {
    {"npc/bubing_run.png", 0, 0, 50, 96, 6, 50, 0},
    {"npc/qingjiaB_run.png", 0, 0, 50, 96, 6, 50, 0},
    {"npc/bubing_die.png", 0, 0, 80, 90, 5, 80, 0},
    {"npc/qingjiaB_die.png", 0, 0, 80, 90, 5, 80, 0},
    {"npc/dunbing_run.png", 0, 0, 54.375, 100, 8, 54.375, 0},
    {"npc/dunbing_die.png", 0, 0, 91, 100, 5, 91, 0},
    {"npc/zhuangjiache.png", 0, 0, 102, 108, 6, 102, 0},
    {"npc/qingjiache.png", 0, 0, 89, 108, 5, 89, 0},
    {"npc/tank.png", 0, 0, 94, 80, 6, 94, 0},
    {"npc/boat.png", 0, 0, 84.25, 95, 4, 84.25, 0},
    {"npc/boatZJ.png", 0, 0, 102, 95, 5, 102, 0},
    {"npc/wuzhi.png", 0, 0, 228, 91, 2, 228, 0},
    {"npc/xiaoniao.png", 0, 0, 150, 57, 2, 150, 0},
    {"tx/hj_tx.png", 0, 0, 128, 128, 7, 128, 0},
    {"tx/tank_tx.png", 0, 64, 64, 64, 5, 64, 0},
    {"tx/air_tx.png", 0, 64, 64, 64, 5, 64, 0},
    {"tx/bs_tx.png", 0, 400, 256, 200, 4, 256, 0},
    {"tx/hbhb.jpg", 0, 1792, 256, 256, 8, 256, 0},
    {"tx/hbhb.jpg", 1792, 0, 256, 256, 8, 0, 256},
    {"bt/kongxi.png", 0, 0, 20, 120, 2, 20, 0},
    {"UI/loadBullet.png", 0, 0, 161.875, 161, 8, 161.875, 0},
    {"UI/shopInt.png", 0, 0, 13, 16, 10, 13, 0},
    {"UI/armorzhi.png", 0, 0, 8, 8, 10, 8, 0},
    {"UI/game_int.png", 0, 0, 11, 12, 10, 11, 0},
    {"UI/shopCount.png", 0, 0, 9, 9, 10, 9, 0},
    {"UI/continuousNum.png", 0, 0, 30, 18, 10, 30, 0},
    {"UI/overInt.png", 0, 0, 15, 20, 10, 15, 0},
    {"UI/rank.png", 0, 0, 52, 20, 16, 0, 20},
    {"UI/rank2.png", 0, 0, 78, 32, 16, 0, 32},
    {"gun/aim.png", 0, 0, 50, 50, 1, 0, 0},
    {"gun/90.png", 0, 0, 114.75, 167, 4, 114.75, 0},
    {"gun/gold_90.png", 0, 0, 114.75, 167, 4, 114.75, 0},
};

// Machine-gun strips: four frames of the direction's width; launchers and shotgun: exact sizes.
constexpr double kGunWidths[] = {237, 200, 164.75, 126, 114.75, 116.5, 156.75, 204.75, 249.75};
// Width and height for directions 1 to 9, read at index d - 1. These are compared exactly, while
// the machine-gun strips need only be large enough.
constexpr int kLauncher[9][2] = {{268, 161}, {227, 165}, {181, 167}, {128, 170}, {97, 169},
                                 {124, 170}, {177, 168}, {224, 165}, {265, 161}};
constexpr int kShotgun[9][2] = {{329, 179}, {329, 175}, {313, 174}, {292, 176}, {297, 175},
                                {292, 176}, {313, 174}, {329, 175}, {333, 179}};

// The libraries are opened once for the whole suite, not for each test. Tests that only read the
// manifest use plain TEST and need none of this.
class ResourcePack : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Must run before SDL_Init, which picks the audio driver. The final 0 keeps a driver
        // already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // decoding needs no sound card
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        // The format asked for here matters to decode(): the mixer converts each loaded sound to
        // the opened device's format, and the samples are then read as 16-bit mono.
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    }
    // Closes in the reverse order of opening: the audio device before the mixer library, and SDL
    // itself last.
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        IMG_Quit();
        SDL_Quit();
    }
};

// Compares the two lists as sets in both directions, so a path found in only one of them is
// reported by name.
TEST(ResourceManifestTest, CoversExactlyThePathsTheGameNames) {
    auto required = restest::readPathList(kSource + "/assets/required-paths.txt");
    std::set<std::string> want(required.begin(), required.end());
    // The set drops repeats, so a smaller size than the list's means a line occurs twice.
    EXPECT_EQ(want.size(), required.size()) << "duplicate lines in required-paths.txt";
    std::set<std::string> have;
    for (const auto& e : manifest()) EXPECT_TRUE(have.insert(e.path).second) << "listed twice: " << e.path;
    for (const auto& p : want) EXPECT_TRUE(have.count(p)) << "missing from the manifest: " << p;
    for (const auto& p : have) EXPECT_TRUE(want.count(p)) << "not a path the game uses: " << p;
    // Pins the total, so a path added to or dropped from both lists at once still has to be
    // acknowledged here.
    EXPECT_EQ(have.size(), 327u);
}

TEST(ResourceManifestTest, GridsLieInsideTheirImages) {
    for (const auto& e : manifest()) {
        for (const auto& g : e.grids) {
            // The right edge of the last column must not pass the image. The small tolerance
            // absorbs rounding in fractional cell sizes.
            EXPECT_LE(g.x + g.cols * g.cellW, e.width + 1e-6) << e.path;
            EXPECT_LE(g.y + g.rows * g.cellH, e.height + 1e-6) << e.path;
            // Without this a grid with no columns or no rows would pass the two edge checks while
            // cutting nothing.
            EXPECT_GT(g.cols * g.rows, 0) << e.path;
        }
    }
}

TEST_F(ResourcePack, EveryImageDecodesAtItsSizeAndIsNotBlank) {
    int checked = 0;
    for (const auto& e : manifest()) {
        if (e.kind != Entry::Kind::Image) continue;
        const std::string file = kRes + "/" + e.path;
        ASSERT_TRUE(fs::exists(file)) << file << " (has the build generated the tree?)";
        // Eight bytes is the full PNG signature. The bytes are checked as well as the decoding
        // because IMG_Load recognises these formats by content and would accept a JPEG named .png.
        const std::string magic = head(file, 8);
        if (endsWith(e.path, ".png")) {
            EXPECT_EQ(magic, std::string("\x89PNG\r\n\x1a\n", 8)) << e.path;
        } else {
            EXPECT_EQ(magic.substr(0, 3), std::string("\xff\xd8\xff", 3)) << e.path;
        }
        Surface s = loadImage(file);
        ASSERT_TRUE(s) << e.path << ": " << IMG_GetError();
        EXPECT_EQ(s->w, e.width) << e.path;
        EXPECT_EQ(s->h, e.height) << e.path;
        // Sprites stand over the scene, so every PNG carries alpha; and something must be drawn.
        Surface rgba(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGBA32, 0));
        ASSERT_TRUE(rgba) << e.path;
        if (endsWith(e.path, ".png")) {
            // Looks at the surface as loaded, not at the converted one, which has an alpha mask
            // whatever the file held.
            EXPECT_NE(s->format->Amask, 0u) << e.path << " has no alpha channel";
        }
        // RGBA32 fixes the byte order as red, green, blue, alpha on any machine, so the channels
        // can be read by index.
        const auto* px = static_cast<const uint8_t*>(rgba->pixels);
        long visible = 0;
        for (int y = 0; y < rgba->h; ++y)
            for (int x = 0; x < rgba->w; ++x) {
                // Rows are stepped by pitch, which may be larger than four bytes times the width.
                const uint8_t* p = px + y * rgba->pitch + x * 4;
                // Counts a pixel that is not nearly transparent and not nearly black. The colours
                // are joined bitwise, so 8, 4 and 1 give 13 and count although no channel exceeds
                // 8.
                if (p[3] > 16 && (p[0] | p[1] | p[2]) > 8) ++visible;
            }
        // More than one pixel in 200 must be visible: for an 800 by 480 picture, more than 1920.
        EXPECT_GT(visible, static_cast<long>(rgba->w) * rgba->h / 200) << e.path << " is almost empty";
        ++checked;
    }
    // Guards against a manifest with few image entries, for which the loop would pass having
    // checked almost nothing.
    EXPECT_GT(checked, 280);
}

TEST_F(ResourcePack, RectanglesTheGameCutsLieInsideTheImages) {
    std::map<std::string, std::pair<int, int>> sizes;
    // Remembers each size so that a picture named by several cuts is decoded once. One that fails
    // to load is stored as 0 by 0, which the checks below reject.
    auto sizeOf = [&](const std::string& path) {
        auto it = sizes.find(path);
        if (it != sizes.end()) return it->second;
        Surface s = loadImage(kRes + "/" + path);
        std::pair<int, int> wh = s ? std::make_pair(s->w, s->h) : std::make_pair(0, 0);
        return sizes[path] = wh;
    };
    for (const auto& cut : kCuts) {
        auto [w, h] = sizeOf(cut.path);
        ASSERT_GT(w, 0) << cut.path;
        for (int k = 0; k < cut.count; ++k) {
            // For UI/rank.png the last frame, k = 15, starts at y = 300 and ends at 320, so the
            // picture must be at least 320 high.
            const double x = cut.x + k * cut.dx, y = cut.y + k * cut.dy;
            EXPECT_LE(x + cut.w, w + 1e-6) << cut.path << " frame " << k;
            EXPECT_LE(y + cut.h, h + 1e-6) << cut.path << " frame " << k;
        }
    }
    for (int d = 1; d <= 9; ++d) {
        for (const char* prefix : {"gun/", "gun/gold_"}) {
            // Directions 1 to 9 map to file names 50 to 130 in tens; direction 5 is gun/90.png,
            // whose four frames of 114.75 need a width of 459.
            const std::string path = prefix + std::to_string(40 + 10 * d) + ".png";
            auto [w, h] = sizeOf(path);
            EXPECT_GE(w, 4 * kGunWidths[d - 1] - 1e-6) << path;
            EXPECT_GE(h, 167) << path;
        }
        const std::string n = std::to_string(d);
        for (const std::string& path : {"gun/pao" + n + ".png", "gun/pao1_" + n + ".png"})
            EXPECT_EQ(sizeOf(path), std::make_pair(kLauncher[d - 1][0], kLauncher[d - 1][1])) << path;
        EXPECT_EQ(sizeOf("gun/pao3_" + n + ".png"), std::make_pair(kShotgun[d - 1][0], kShotgun[d - 1][1]));
    }
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(sizeOf("tx/blood" + std::to_string(i) + ".jpg"), std::make_pair(80, 60));
    for (const char* full :
         {"UI/bg.jpg", "UI/xuanze_bg.jpg", "UI/loadBG.jpg", "UI/shop_bg.jpg", "level/level_bg1.jpg",
          "level/level_bg9.jpg", "level/warSkyBG.jpg", "UI/helpShow.jpg", "BG.jpg"})
        EXPECT_EQ(sizeOf(full), std::make_pair(800, 480)) << full;
    // The sea scrolls by one screen width and repeats: it must be exactly as wide as the screen.
    EXPECT_EQ(sizeOf("level/sea.png").first, 800);
}

// Decoded samples of a sound, as the game's mixer would play them (16-bit, mono).
std::vector<int16_t> decode(const std::string& file) {
    // Loads OGG and MP3 as well as WAV, and needs the audio device open because the samples are
    // converted to its format.
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) return {};
    const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
    // alen counts bytes, two to a sample: 88200 bytes are 44100 samples. They are copied out
    // before the chunk is freed, as the buffer goes with it.
    std::vector<int16_t> out(s, s + chunk->alen / 2);
    Mix_FreeChunk(chunk);
    return out;
}

// Frames drawn over other pictures must leave their middle clear: the result panel's
// halves cover the kill rows and the rank, the kill-bar rim and the enemy track their bars.
TEST_F(ResourcePack, FramesOverOtherPicturesAreClearInTheMiddle) {
    struct Probe {
        const char* path;
        double fx, fy;  // a point as a fraction of the picture's size
        bool clear;
    };
    // Each picture is probed at a clear point and at a solid one, so a wholly transparent picture
    // fails too.
    constexpr Probe kProbes[] = {
        {"UI/winTile.png", 0.5, 0.5, true},          {"UI/winTile.png", 0.5, 0.02, false},
        {"UI/killTile.png", 0.5, 0.5, true},         {"UI/killTile.png", 0.5, 0.0, false},
        {"UI/GameAlreadyRunBg.png", 0.5, 0.7, true}, {"UI/GameAlreadyRunBg.png", 0.5, 0.1, false},
    };
    for (const Probe& probe : kProbes) {
        Surface image(
            SDL_ConvertSurfaceFormat(loadImage(kRes + "/" + probe.path).get(), SDL_PIXELFORMAT_RGBA32, 0));
        ASSERT_TRUE(image) << probe.path;
        // The clamp keeps a fraction of 1.0 on the last pixel instead of one past it.
        const int x = std::min(image->w - 1, static_cast<int>(probe.fx * image->w));
        const int y = std::min(image->h - 1, static_cast<int>(probe.fy * image->h));
        const auto* pixel = static_cast<const uint8_t*>(image->pixels) + y * image->pitch + x * 4;
        if (probe.clear)
            EXPECT_EQ(pixel[3], 0) << probe.path << " at " << x << "," << y;
        else
            EXPECT_GT(pixel[3], 200) << probe.path << " at " << x << "," << y;
    }
}

TEST_F(ResourcePack, EverySoundIsItsFormatDecodesAndPlaysForItsLength) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // The device may open with other settings than those requested, so the format and channel
    // count decode() relies on are confirmed first. The rate is not fixed here but used below to
    // turn samples into seconds.
    ASSERT_TRUE(Mix_QuerySpec(&freq, &format, &channels));
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_EQ(channels, 1);
    for (const auto& e : manifest()) {
        if (e.kind != Entry::Kind::Sound) continue;
        const std::string file = kRes + "/" + e.path;
        // Long enough to reach past the first Ogg page header to the codec name behind it.
        const std::string magic = head(file, 64);
        if (endsWith(e.path, ".wav")) {
            EXPECT_EQ(magic.substr(0, 4), "RIFF") << e.path;
            EXPECT_EQ(magic.substr(8, 4), "WAVE") << e.path;
        } else if (endsWith(e.path, ".ogg")) {
            EXPECT_EQ(magic.substr(0, 4), "OggS") << e.path;
            EXPECT_NE(magic.find("vorbis"), std::string::npos) << e.path;
        } else {
            ASSERT_GE(magic.size(), 2u) << e.path;
            const bool id3 = magic.substr(0, 3) == "ID3";
            // An MP3 frame starts with eleven set bits: a byte of 0xff, then one whose top three
            // bits are set, such as 0xfb.
            const bool sync =
                static_cast<uint8_t>(magic[0]) == 0xff && (static_cast<uint8_t>(magic[1]) & 0xe0) == 0xe0;
            EXPECT_TRUE(id3 || sync) << e.path << " is not an MP3 stream";
        }
        auto pcm = decode(file);
        ASSERT_FALSE(pcm.empty()) << e.path << ": " << Mix_GetError();
        const double seconds = static_cast<double>(pcm.size()) / freq;
        // MP3 adds encoder delay and padding; a few frames either way are fine.
        EXPECT_NEAR(seconds, e.seconds, 0.06 + 0.05 * e.seconds) << e.path;
        int peak = 0;
        // Widened to int because the magnitude of -32768 does not fit in 16 bits.
        for (int16_t v : pcm) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 32767 / 8) << e.path << " is nearly silent";
        // The edge limit scales with the sound's own peak: a peak of 20000 allows edge samples
        // below 1000.
        if (e.loops) {
            // A loop joins its end to its start: both edges sit near zero, so the seam cannot click.
            EXPECT_LT(std::abs(pcm.front()), peak / 20) << e.path;
            EXPECT_LT(std::abs(pcm.back()), peak / 20) << e.path;
        }
    }
}

TEST_F(ResourcePack, ParticleFilesParseAndNameADecodableTexture) {
    for (const auto& e : manifest()) {
        if (e.kind != Entry::Kind::Particle) continue;
        const fs::path file = fs::path(kRes) / e.path;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(file.c_str())) << e.path;
        // A missing child gives a null node that can itself be asked for children, so the one
        // check below covers both levels.
        pugi::xml_node dict = doc.child("plist").child("dict");
        ASSERT_TRUE(dict) << e.path;
        std::map<std::string, std::string> values;
        // A plist dict alternates key and value elements. The loop steps from key to key and takes
        // the sibling right after each as its value.
        for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key"))
            values[key.text().get()] = key.next_sibling().text().get();
        for (const char* k : {"maxParticles", "emissionRate", "duration", "particleLifespan", "emitterType",
                              "angle", "speed", "gravityx", "gravityy", "startParticleSize",
                              "finishParticleSize", "startColorRed", "startColorAlpha", "finishColorAlpha",
                              "blendFuncSource", "blendFuncDestination", "textureFileName"})
            EXPECT_TRUE(values.count(k)) << e.path << " lacks " << k;
        // stod throws on text that is not a number, so a missing or unreadable value ends the test
        // here.
        EXPECT_GT(std::stod(values["maxParticles"]), 0) << e.path;
        EXPECT_GT(std::stod(values["emissionRate"]), 0) << e.path;
        EXPECT_EQ(std::stod(values["duration"]), -1.0) << e.path << " must emit for ever";
        // The engine resolves the texture relative to the plist.
        const fs::path texture = file.parent_path() / values["textureFileName"];
        EXPECT_TRUE(loadImage(texture.string())) << e.path << ": texture " << texture;
    }
}

}  // namespace
