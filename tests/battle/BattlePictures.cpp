/*
 * Gives battle tests a directory of pictures to load. battlePictureRoot() picks it on its first
 * call: the build's resource directory when the sea picture is found there, else a temporary
 * directory that it fills itself. For the second case pictures() joins a fixed list with numbered
 * backdrops and gun strips, and each entry becomes one evenly coloured image of the listed size.
 * Later calls return the remembered path and write nothing.
 */
#include "battle/BattlePictures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

// The path is relative to the root and its extension picks the file format; width and height are
// in pixels.
struct Picture {
    std::string path;
    int width;
    int height;
};

// Machine-gun strips: four frames per direction, all 167 high.
constexpr float kStripFrame[9] = {237, 200, 164.75f, 126, 114.75f, 116.5f, 156.75f, 204.75f, 249.75f};
// Width and height by direction, where direction d is read at index d - 1.
constexpr int kRocket[9][2] = {{268, 161}, {227, 165}, {181, 167}, {128, 170}, {97, 169},
                               {124, 170}, {177, 168}, {224, 165}, {265, 161}};
constexpr int kShotgun[9][2] = {{329, 179}, {329, 175}, {313, 174}, {292, 176}, {297, 175},
                                {292, 176}, {313, 174}, {329, 175}, {333, 179}};

std::vector<Picture> pictures() {
    std::vector<Picture> list = {
        {"UI/game_pause.png", 60, 60},
        {"UI/bloodB.png", 50, 50},
        {"UI/shouleiB.png", 50, 50},
        {"UI/flareB.png", 50, 50},
        {"UI/reload.png", 60, 40},
        {"UI/HP_Solt.png", 260, 90},
        {"UI/head.png", 60, 60},
        {"UI/GameAlreadyRunBg.png", 300, 20},
        {"UI/GameAlreadyRun.png", 290, 12},
        {"UI/HP.png", 150, 14},
        {"UI/MP.png", 150, 10},
        {"UI/KX_DZ.png", 60, 60},
        {"UI/HB_b.png", 60, 60},
        {"UI/game_shopB.png", 100, 260},
        {"UI/ammoBG.png", 180, 30},
        {"UI/ammoCover.png", 40, 30},
        {"UI/bullet.jpg", 124, 20},
        {"UI/loadBullet.png", 1295, 161},
        {"UI/shopInt.png", 130, 16},
        {"UI/armorzhi.png", 80, 8},
        {"UI/game_int.png", 110, 12},
        {"UI/continuousNum.png", 300, 18},
        {"UI/continuousTile.png", 120, 30},
        {"UI/warningTile.png", 400, 20},
        {"UI/warning.png", 300, 80},
        {"UI/triangle.png", 40, 40},
        {"tx/hp_low.png", 800, 480},
        {"tx/hj_tx.png", 896, 128},
        {"tx/bs_tx.png", 1024, 600},
        {"gun/aim.png", 50, 50},
        {"gun/AT_nor.png", 80, 80},
        {"gun/AT_shoot.png", 80, 80},
        {"gun/sq_aim.png", 100, 100},
        {"gun/fire.png", 64, 64},
        {"gun/zd.png", 8, 20},
        {"gun/zd_fire.png", 8, 40},
        {"level/level3_sky.png", 800, 250},
        {"level/warSkyBG.jpg", 800, 480},
        {"level/sea.png", 800, 300},
        {"level/myBoat.png", 400, 150},
        {"level/myAirplane.png", 186, 60},
        {"level/enemyShip.png", 300, 100},
        {"level/airTile.png", 200, 480},
        {"level/airTileBottom.png", 800, 100},
        {"level/explosion.png", 200, 150},
        {"level/fireBg.png", 10, 60},
        {"level/level_bg7_blank.png", 800, 60},
        {"level/night_ly.png", 800, 480},
    };
    // One buffer serves every name, because push_back builds a std::string from it before the next
    // snprintf overwrites it.
    char path[64];
    for (int k : {1, 2, 4, 6, 7, 8, 9}) {
        std::snprintf(path, sizeof path, "level/level_bg%d.jpg", k);
        list.push_back({path, 800, 480});
    }
    for (int d = 1; d <= 9; ++d) {
        // Four frames rounded up to whole pixels: 164.75 * 4 is exactly 659, and adding 0.999
        // before the cut leaves it 659, while any fraction above a thousandth would gain a pixel.
        const int strip = static_cast<int>(kStripFrame[d - 1] * 4 + 0.999f);
        // Directions 1 to 9 give the names 50 to 130 in steps of ten.
        std::snprintf(path, sizeof path, "gun/%d.png", 40 + 10 * d);
        list.push_back({path, strip, 167});
        std::snprintf(path, sizeof path, "gun/gold_%d.png", 40 + 10 * d);
        list.push_back({path, strip, 167});
        std::snprintf(path, sizeof path, "gun/pao%d.png", d);
        list.push_back({path, kRocket[d - 1][0], kRocket[d - 1][1]});
        std::snprintf(path, sizeof path, "gun/pao1_%d.png", d);
        list.push_back({path, kRocket[d - 1][0], kRocket[d - 1][1]});
        std::snprintf(path, sizeof path, "gun/pao3_%d.png", d);
        list.push_back({path, kShotgun[d - 1][0], kShotgun[d - 1][1]});
    }
    return list;
}

}  // namespace

const std::string& battlePictureRoot() {
    // The initialiser of a local static runs once, so the check and the writing happen on the
    // first call, and the returned reference stays valid until the program exits.
    static const std::string root = [] {
        namespace fs = std::filesystem;
        // One file answers for the whole pack: if it exists, no other picture is looked for or
        // written.
        if (fs::exists(fs::path(KORDO_RES_DIR) / "level/sea.png")) return std::string(KORDO_RES_DIR);
        // The process id keeps test programs running at the same time out of each other's files.
        const fs::path dir = fs::temp_directory_path() / ("kordo-battle-" + std::to_string(getpid()));
        for (const Picture& p : pictures()) {
            const fs::path file = dir / p.path;
            fs::create_directories(file.parent_path());
            SDL_Surface* surface =
                SDL_CreateRGBSurfaceWithFormat(0, p.width, p.height, 32, SDL_PIXELFORMAT_RGBA32);
            // Alpha 255 makes the whole rectangle opaque.
            SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 90, 120, 70, 255));
            if (file.extension() == ".jpg")
                IMG_SaveJPG(surface, file.c_str(), 90);
            else
                IMG_SavePNG(surface, file.c_str());
            SDL_FreeSurface(surface);
        }
        return dir.string();
    }();
    return root;
}
