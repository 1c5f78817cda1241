#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/SavedProgress.h"
#include "app/globals.h"
#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/NullAudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/resources/FileUtils.h"

// A running scene over a fresh settings store, the recording audio backend and
// the globals as the saved progress of a fresh install leaves them. Time moves
// only when the test steps the director.
class ResultFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kordo-result-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setDataDirectory(dir_);
        resetGlobals();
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
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setDataDirectory("");
        resetGlobals();
        engine::AutoreleasePool::instance().drain();
        std::filesystem::remove_all(dir_);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    // What the store holds under the key, or -999 when it is absent.
    static double stored(const char* key) {
        auto value = store()->lookup(key);
        return value ? value->value : -999;
    }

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
    std::string dir_;
    engine::NullAudioEngine* audio_ = nullptr;
    engine::Scene* scene_ = nullptr;
    engine::Layer* host_ = nullptr;
};
