#include "main/Demonstration.h"

#include <cstdio>
#include <ostream>

#include "app/Autoplay.h"
#include "app/QaEngineCommands.h"
#include "app/Startup.h"
#include "engine/base/Array.h"
#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/TextureCache.h"
#include "state/LevelTable.h"
#include "state/globals.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kReportEverySeconds = 5;
constexpr int kLongestBattleSeconds = 20 * 60;  // the bot gives up on a battle that never ends
constexpr int kResultSeconds = 4;               // the result panel comes 3 s after the last enemy

// Part seconds are dropped: 7530 frames are 125 whole seconds, shown as 2:05.
std::string clock(long frames) {
    const long seconds = frames / kFramesPerSecond;
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", seconds / 60, seconds % 60);
    return text;
}

int kills() { return K_bubing + K_cheliang + K_tank + K_airplane; }

void step(long frames) {
    for (long i = 0; i < frames; ++i) engine::Director::getInstance()->stepFrame();
}

}  // namespace

int runDemonstration(std::ostream& out, const std::string& screenshot, int level) {
    engine::Director* director = engine::Director::getInstance();
    // The demonstration is a new player's battle on a store of its own, in memory only: the
    // player's saved game is neither read nor written.
    engine::UserDefault::destroyInstance();
    engine::UserDefault::setMemoryOnly(true);
    // Loads finish within the frame that waits for them, so the run repeats exactly.
    engine::TextureCache::getInstance()->setWaitForLoads(true);
    rendererStarted(800, 480);
    step(1);
    init_game_for_map(level);
    enterBattle();
    Autoplay::shared().setEnabled(true);
    out << "demo: level " << level << ", the autoplay bot fights " << enemy_shuliang << " enemies"
        << std::endl;

    long frame = 0;
    const long limit = long(kLongestBattleSeconds) * kFramesPerSecond;
    while ((isWin == 0 || isWin == 3) && frame < limit) {
        step(1);
        ++frame;
        if (frame % (kReportEverySeconds * kFramesPerSecond) == 0) {
            out << "demo: " << clock(frame) << "  health " << static_cast<int>(player_blood) << "  kills "
                << kills() << "  on the field " << (npc_arr ? npc_arr->count() : 0) << "  coins " << Coin
                << std::endl;
        }
    }
    const bool decided = isWin == 1 || isWin == 2;
    if (decided) {
        step(long(kResultSeconds) * kFramesPerSecond);  // the result panel opens and fills in
        out << "demo: " << (isWin == 1 ? "victory" : "defeat") << " after " << clock(frame) << ", " << kills()
            << " kills, " << Coin << " coins" << std::endl;
    } else {
        out << "demo: no result after " << clock(frame) << std::endl;
    }
    Autoplay::shared().setEnabled(false);
    int code = decided ? 0 : 1;
    if (!screenshot.empty()) {
        if (engine::saveSceneScreenshot(director->getRunningScene(), screenshot)) {
            out << "demo: picture of the last frame in " << screenshot << std::endl;
        } else {
            out << "demo: could not write " << screenshot << std::endl;
            code = 1;
        }
    }
    director->end();
    director->stepFrame();
    engine::UserDefault::destroyInstance();
    engine::UserDefault::setMemoryOnly(false);
    return code;
}
