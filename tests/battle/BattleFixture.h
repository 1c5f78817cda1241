#pragma once

#include <cmath>
#include <memory>

#include "app/FreshStoreFixture.h"
#include "battle/Game_BG.h"
#include "battle/Game_Layer.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/NullAudioEngine.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "state/LevelTable.h"
#include "state/SavedProgress.h"

// A battle opened through the real scene on a fresh install: a stepped director,
// synthesized touches in design coordinates, the null audio backend recording.
class BattleTest : public FreshStore {
protected:
    void SetUp() override {
        FreshStore::SetUp();
        director()->resetForTests();
        engine::FileUtils::getInstance()->setResourceRoot(KORDO_RES_DIR);
        engine::TextureCache::getInstance()->resetForTests();
        audio_ = static_cast<engine::NullAudioEngine*>(
            engine::AudioEngine::setInstance(std::make_unique<engine::NullAudioEngine>()));
        engine::seedRandom(7);
        Game_Layer::forgetAmmoBarMemory();
        loadSavedProgress();
    }
    void TearDown() override {
        director()->resetForTests();
        engine::AudioEngine::setInstance(nullptr);
        FreshStore::TearDown();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    // Sets the level up as the level map does and runs its battle scene for one frame.
    Game_BG* open(int map, int gun = 0) {
        if (director()->getRunningScene()) {
            // The previous battle leaves first, as it does for the loading screen.
            director()->replaceScene(engine::Scene::create());
            frames(1);
        }
        store()->setIntegerForKey("playerSize", gun);
        init_game_for_map(map);
        if (map != 1) player_size = gun;
        engine::Scene* scene = Game_BG::scene();
        director()->runWithScene(scene);
        bg_ = nullptr;
        battle_ = nullptr;
        for (engine::Node* child : scene->getChildren())
            if ((bg_ = dynamic_cast<Game_BG*>(child))) break;
        if (bg_)
            for (engine::Node* child : bg_->getChildren())
                if ((battle_ = dynamic_cast<Game_Layer*>(child))) break;
        frames(1);
        return bg_;
    }
    Game_Layer* battle() const { return battle_; }
    Game_BG* backdrop() const { return bg_; }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->stepFrame();
    }
    static void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }

    static void down(engine::Point p) { director()->getTouchDispatcher()->touchesBegan(0, p); }
    static void move(engine::Point p) { director()->getTouchDispatcher()->touchesMoved(0, p); }
    static void up(engine::Point p) { director()->getTouchDispatcher()->touchesEnded(0, p); }

    // What the menu of the button with this tag hands the battle layer's handler.
    void press(int tag) {
        engine::Node* sender = engine::Node::create();
        sender->setTag(tag);
        battle_->menu_back(sender);
    }

    template <typename T>
    static int countChildren(engine::Node* parent) {
        int n = 0;
        for (engine::Node* child : parent->getChildren()) n += dynamic_cast<T*>(child) != nullptr;
        return n;
    }

    engine::NullAudioEngine* audio_ = nullptr;

private:
    Game_BG* bg_ = nullptr;
    Game_Layer* battle_ = nullptr;
};
