#include <gtest/gtest.h>

#include "app/GameFixture.h"
#include "app/QaEngineCommands.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/ProgressTimer.h"
#include "frontend/LoadingLists.h"
#include "frontend/TexturnLoad.h"
#include "state/LevelTable.h"
#include "state/SavedProgress.h"
#include "state/globals.h"

namespace {

using Kind = engine::NullAudioEngine::Kind;

class LoadingScreen : public GameFixture {
protected:
    // Runs the loading screen as the running scene; its textures load in the first frame.
    TexturnLoad* open() {
        director()->runWithScene(TexturnLoad::scene());
        // Kept alive for the checks after it has handed over to the next screen.
        screen_ = dynamic_cast<TexturnLoad*>(director()->getRunningScene()->getChildren().front());
        return screen_;
    }
    engine::RefPtr<TexturnLoad> screen_;
};

TEST_F(LoadingScreen, EveryDestinationAndGunFillsTheBarToItsFinalValue) {
    loadSavedProgress();  // as at start-up: the battle this screen leads into needs the shared lists
    struct Case {
        bool toMap;
        int playerSize;
        unsigned textures;
        float finalProgress;
    };
    constexpr Case kCases[] = {
        {true, 0, 9, 100.08f},  {false, 0, 53, 100.011f}, {false, 1, 53, 100.011f},  {false, 2, 50, 100.0f},
        {false, 3, 50, 100.0f}, {false, 4, 54, 100.008f}, {false, 12, 54, 100.008f},
    };
    // Some pictures exist and some do not: each request reports exactly once.
    addPicture("gun/fire.png", 8, 8);
    addPicture("npc/tank.png", 8, 8);
    addPicture("tx/bs_tx.png", 8, 8);
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "map " << c.toMap << " gun " << c.playerSize);
        director()->resetForTests();
        engine::TextureCache::getInstance()->setWaitForLoads(true);
        IsMainMenu = c.toMap;
        player_size = c.playerSize;
        TexturnLoad* screen = open();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->texturesRequested(), c.textures);
        EXPECT_EQ(screen->progress(), 0.0f);

        frames(1);
        EXPECT_EQ(screen->texturesFinished(), c.textures);
        EXPECT_NEAR(screen->progress(), c.finalProgress, 0.001f);
        EXPECT_GE(screen->progress(), 100.0f);
        frames(3);
        EXPECT_EQ(screen->texturesFinished(), c.textures);  // nothing reports twice
    }
    EXPECT_NE(engine::TextureCache::getInstance()->textureForKey("gun/fire.png"), nullptr);
}

TEST_F(LoadingScreen, TheBarGrowsWithEachFinishedTextureAndTheMarkerFollows) {
    loadSavedProgress();  // as at start-up: the battle this screen leads into needs the shared lists
    addPicture("UI/loadZD.png", 20, 20);
    addPicture("UI/loadHP.png", 600, 20);
    engine::TextureCache::getInstance()->setWaitForLoads(false);
    IsMainMenu = false;
    player_size = 2;
    TexturnLoad* screen = open();
    engine::Node* marker = screen->getChildren().back();
    EXPECT_EQ(marker->getPosition(), engine::Point(0, 60));
    engine::ProgressTimer* bar = screen->bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getType(), engine::ProgressTimerType::Bar);
    EXPECT_EQ(bar->getMidpoint(), engine::Point(0, 0));
    EXPECT_EQ(bar->getBarChangeRate(), engine::Point(1, 0));
    EXPECT_EQ(bar->getPosition(), engine::Point(400, 60));
    EXPECT_EQ(bar->getPercentage(), 0.0f);

    // Completions come in over several frames; the bar never runs ahead of them.
    float last = 0;
    for (int frame = 0; frame < 600 && screen->texturesFinished() < screen->texturesRequested(); ++frame) {
        engine::TextureCache::getInstance()->waitForLoader();
        frames(1);
        EXPECT_FLOAT_EQ(screen->progress(), 2.0f * static_cast<float>(screen->texturesFinished()));
        // The update runs before the frame's completions: the bar shows the progress a frame later.
        EXPECT_EQ(bar->getPercentage(), last);
        EXPECT_GE(screen->progress(), last);
        last = screen->progress();
        if (screen->texturesFinished() < screen->texturesRequested()) {
            EXPECT_LT(screen->progress(), 100.0f);
        }
    }
    EXPECT_EQ(screen->texturesFinished(), 50u);
    EXPECT_EQ(screen->progress(), 100.0f);
    frames(1);
    EXPECT_EQ(bar->getPercentage(), 100.0f);
    EXPECT_FLOAT_EQ(marker->getPositionX(), 100.0f * TexturnLoad::kMarkerStep);
    EXPECT_EQ(marker->getPositionY(), 60.0f);
}

TEST_F(LoadingScreen, GoingIntoABattleEmptiesTheCacheTheSoundsAndTheLists) {
    addPicture("UI/old.png", 4, 4);
    ASSERT_NE(engine::TextureCache::getInstance()->addImage("UI/old.png"), nullptr);
    for (engine::Array** list :
         {&layer_arr, &DZ_k_arr, &npc_arr, &HJ_tx_arr, &player_arr, &flare_arr, &KX_BT}) {
        *list = engine::Array::create();
        (*list)->retain();
        (*list)->addObject(engine::Array::create());
    }
    MUSIC_IS_PLAY = 1;
    IsMainMenu = false;
    open();
    EXPECT_EQ(engine::TextureCache::getInstance()->textureForKey("UI/old.png"), nullptr);
    EXPECT_EQ(audio().count(Kind::StopAllEffects), 1);
    for (engine::Array* list : {layer_arr, DZ_k_arr, npc_arr, HJ_tx_arr, player_arr, flare_arr})
        EXPECT_EQ(list->count(), 0u);
    EXPECT_EQ(KX_BT->count(), 1u);  // not the loading screen's to empty

    // To the level map the sounds go on.
    director()->resetForTests();
    engine::TextureCache::getInstance()->setWaitForLoads(true);
    IsMainMenu = true;
    open();
    EXPECT_EQ(audio().count(Kind::StopAllEffects), 1);
}

TEST_F(LoadingScreen, AtAFullBarItHandsOverToTheNextScreenOnce) {
    loadSavedProgress();  // as at start-up: the battle this screen leads into needs the shared lists
    engine::FileUtils::getInstance()->setResourceRoot(KORDO_RES_DIR);
    for (const bool toMap : {false, true}) {
        director()->resetForTests();
        engine::TextureCache::getInstance()->setWaitForLoads(true);
        init_game_for_map(2);
        IsMainMenu = toMap;
        TexturnLoad* screen = open();
        frames(1);  // every texture reports within the frame
        ASSERT_GE(screen->progress(), 100.0f);
        frames(2);
        EXPECT_EQ(runningSceneName(), toMap ? "GuanKa" : "Game_BG");
        engine::Scene* next = director()->getRunningScene();
        frames(3);
        EXPECT_EQ(director()->getRunningScene(), next);
    }
}

}  // namespace
