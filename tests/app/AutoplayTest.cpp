// The autoplay bot on every level, as `--autoplay N` starts it from a new player's save:
// it presses whatever button a lesson lights and so decides each battle in time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/Autoplay.h"
#include "app/FreshStoreFixture.h"
#include "app/QaEngineCommands.h"
#include "app/Startup.h"
#include "battle/CBlank.h"
#include "battle/Game_Layer.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "state/LevelTable.h"

namespace {

class AutoplayLevels : public FreshStore {
protected:
    void SetUp() override {
        FreshStore::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(KORDO_RES_DIR);
        engine::TextureCache::getInstance()->setWaitForLoads(true);
    }
    void TearDown() override {
        Autoplay::shared().setEnabled(false);
        engine::Director::getInstance()->resetForTests();
        resetStartupForTests();
        engine::AudioEngine::setInstance(nullptr);
        engine::TextureCache::getInstance()->setWaitForLoads(false);
        FreshStore::TearDown();
    }
};

TEST_F(AutoplayLevels, TheBotDecidesEveryLevelInTimeFromANewPlayersSave) {
    engine::Director* director = engine::Director::getInstance();
    for (int map = 1; map <= kLevelCount; ++map) {
        SCOPED_TRACE("map " + std::to_string(map));
        director->resetForTests();
        resetStartupForTests();
        reopen();
        resetGlobals();
        engine::TextureCache::getInstance()->resetForTests();
        engine::TextureCache::getInstance()->setWaitForLoads(true);
        engine::seedRandom(static_cast<uint32_t>(map));
        rendererStarted(800, 480);
        director->stepFrame();
        init_game_for_map(map);
        enterBattle();
        Autoplay::shared().setEnabled(true);
        // Its time: every enemy coming at the calm rate (rushes only bring them sooner), and two
        // minutes more for the last ones and the lessons.
        const LevelRow& row = levelRow(map);
        const long limit = std::lround((row.enemies * row.spawnSeconds + 120) * 60);
        long frame = 0;
        int lessons = 0;
        long open = 0, longestOpen = 0;  // frames a lesson has waited for its button
        for (; isWin != 1 && isWin != 2 && frame < limit; ++frame) {
            director->stepFrame();
            auto* layer = dynamic_cast<Game_Layer*>(myGameLayer);
            if (layer && layer->lessonOverlay()) {
                lessons += open == 0;
                longestOpen = std::max(longestOpen, ++open);
            } else {
                open = 0;
            }
        }
        Autoplay::shared().setEnabled(false);
        EXPECT_TRUE(isWin == 1 || isWin == 2) << "undecided after " << frame / 60 << " s of " << limit / 60;
        // The lessons of the tutorial and of the first night came up and were pressed through
        // at once: the dialogue read on, then the lit button.
        if (map == 1 || map == 4) {
            EXPECT_GT(lessons, 0);
        }
        EXPECT_LT(longestOpen, 2 * 60) << "a lesson waited " << longestOpen / 60.0 << " s";
    }
}

}  // namespace
