#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/FreshStoreFixture.h"
#include "engine/base/Array.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/platform/NullAudioEngine.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "state/LevelTable.h"
#include "state/SavedProgress.h"
#include "state/globals.h"

// A running scene shaped like a battle: a backdrop layer (entry 0 of layer_arr)
// holding the battle layer that owns the enemies. The level's values come from the
// real level set-up; the director is stepped by hand, sounds go to the null backend.
class EnemyStage : public FreshStore {
protected:
    void SetUp() override {
        FreshStore::SetUp();
        director()->resetForTests();
        engine::FileUtils::getInstance()->setResourceRoot(KORDO_RES_DIR);
        engine::TextureCache::getInstance()->resetForTests();
        audio = static_cast<engine::NullAudioEngine*>(
            engine::AudioEngine::setInstance(std::make_unique<engine::NullAudioEngine>()));
        engine::seedRandom(11);
        loadSavedProgress();
        openLevel(2);
    }
    void TearDown() override {
        director()->resetForTests();
        engine::AudioEngine::setInstance(nullptr);
        FreshStore::TearDown();
    }

    // The level's values, a fresh scene, and a battle under way with sound on.
    void openLevel(int map) {
        if (director()->getRunningScene()) {
            director()->replaceScene(engine::Scene::create());
            frames(1);
        }
        init_game_for_map(map);
        layer_arr->removeAllObjects();
        npc_arr->removeAllObjects();
        IS_PLAY_SOUND_AT_GAME = true;
        MUSIC_IS_PLAY = 1;
        auto* scene = engine::Scene::create();
        backdrop = engine::Layer::create();
        battle = engine::Layer::create();
        backdrop->addChild(battle);
        scene->addChild(backdrop);
        layer_arr->addObject(backdrop);
        director()->runWithScene(scene);
        frames(1);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->stepFrame();
    }
    static void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }

    // A unit as the spawner brings it: on the battle layer, in npc_arr, owned by the layer.
    template <typename T>
    T* enter(T* unit, int z = 998) {
        if (!unit) return nullptr;
        unit->owner = battle;
        battle->addChild(unit, z);
        npc_arr->addObject(unit);
        return unit;
    }
    static engine::SpriteFrame* frame(const char* sheet, engine::Rect rect) {
        return engine::SpriteFrame::create(sheet, rect);
    }

    template <typename T>
    std::vector<T*> childrenOf(engine::Node* parent) const {
        std::vector<T*> found;
        for (engine::Node* child : parent->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) found.push_back(t);
        return found;
    }
    int effectsPlayed(const std::string& path) const {
        int n = 0;
        for (const auto& call : audio->calls()) n += call.path == path;
        return n;
    }

    engine::NullAudioEngine* audio = nullptr;
    engine::Layer* backdrop = nullptr;
    engine::Layer* battle = nullptr;
};
