#pragma once

#include <memory>

#include "app/FreshStoreFixture.h"
#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/NullAudioEngine.h"
#include "engine/resources/FileUtils.h"
#include "state/SavedProgress.h"
#include "state/globals.h"

// A running scene over a fresh settings store, the recording audio backend and
// the globals as the saved progress of a fresh install leaves them. Time moves
// only when the test steps the director.
class ResultFixture : public FreshStore {
protected:
    void SetUp() override {
        FreshStore::SetUp();
        loadSavedProgress();
        audio_ = static_cast<engine::NullAudioEngine*>(
            engine::AudioEngine::setInstance(std::make_unique<engine::NullAudioEngine>()));
        engine::FileUtils::getInstance()->setResourceRoot(KORDO_RES_DIR);
        director()->resetForTests();
        scene_ = engine::Scene::create();
        host_ = engine::Layer::create();
        scene_->addChild(host_);
        director()->runWithScene(scene_);
        step();
    }
    void TearDown() override {
        director()->resetForTests();
        engine::AudioEngine::setInstance(nullptr);
        FreshStore::TearDown();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director()->stepFrame();
    }
    void stepSeconds(float seconds) { step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // A tap in design coordinates: down, then up at the same place.
    void tap(engine::Point at, int id = 1) {
        auto* touches = director()->getTouchDispatcher();
        touches->touchesBegan(id, at);
        touches->touchesEnded(id, at);
    }

    engine::NullAudioEngine* audio() const { return audio_; }
    engine::Layer* host() const { return host_; }
    engine::Scene* scene() const { return scene_; }

private:
    engine::NullAudioEngine* audio_ = nullptr;
    engine::Scene* scene_ = nullptr;
    engine::Layer* host_ = nullptr;
};
