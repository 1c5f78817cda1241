/*
 * Sets up the shared engine objects for a screen test and puts them back afterwards, with helpers
 * to step frames, tap, inspect the running scene and make the store fail. A tap runs no frame by
 * itself, so tests call step() before checking anything that settles in the next frame.
 */
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>

#include "app/FreshStoreFixture.h"
#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/NullAudioEngine.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "state/SavedProgress.h"
#include "state/globals.h"

// A front-end screen over a fresh store, the generated resource pack and the
// recording audio backend; time moves only when the test steps the director.
class FrontFixture : public FreshStore {
protected:
    void SetUp() override {
        FreshStore::SetUp();
        loadSavedProgress();
        // Ownership passes to the audio engine's holder; audio_ merely points at it and is valid
        // until TearDown replaces the instance.
        audio_ = static_cast<engine::NullAudioEngine*>(
            engine::AudioEngine::setInstance(std::make_unique<engine::NullAudioEngine>()));
        engine::FileUtils::getInstance()->setResourceRoot(KORDO_RES_DIR);
        director()->resetForTests();
        engine::TextureCache::getInstance()->setWaitForLoads(true);
    }
    void TearDown() override {
        // The scenes go first, while the audio backend and the store they were using are still in
        // place.
        director()->resetForTests();
        engine::TextureCache::getInstance()->setWaitForLoads(false);
        engine::AudioEngine::setInstance(nullptr);
        FreshStore::TearDown();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director()->stepFrame();
    }
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses none: 7
    // seconds are 420 frames.
    static void stepSeconds(float seconds) { step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // A tap in design coordinates: down, then up at the same place.
    static void tap(engine::Point at) {
        auto* touches = director()->getTouchDispatcher();
        touches->touchesBegan(1, at);
        touches->touchesEnded(1, at);
    }
    static engine::Scene* running() { return director()->getRunningScene(); }
    template <typename T>
    static T* runningRoot() {
        engine::Scene* scene = running();
        return scene && !scene->getChildren().empty() ? dynamic_cast<T*>(scene->getChildren().front())
                                                      : nullptr;
    }

    // From now on the store's file refuses every write of `key`, as a full disk would.
    void refuseWritesOf(const std::string& key) {
        // A second connection can do this because triggers are kept in the database file and so
        // bind the store's own connection too. Both INSERT and UPDATE are covered, whichever way
        // the store writes. The key becomes part of the trigger's name, so it must be a plain
        // word.
        sqlite3* outside = nullptr;
        ASSERT_EQ(sqlite3_open(store()->filePath().c_str(), &outside), SQLITE_OK);
        for (const char* when : {"INSERT", "UPDATE"}) {
            const std::string sql = "CREATE TRIGGER refuse_" + std::string(when) + "_" + key + " BEFORE " +
                                    when + " ON settings WHEN NEW.key = '" + key +
                                    "' BEGIN SELECT RAISE(ABORT, 'refused'); END";
            ASSERT_EQ(sqlite3_exec(outside, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
        sqlite3_close(outside);
    }

    engine::NullAudioEngine& audio() const { return *audio_; }
    int buttonSounds() const {
        return audio_->count(engine::NullAudioEngine::Kind::PlayEffect, "audio/effect/button.mp3");
    }

private:
    engine::NullAudioEngine* audio_ = nullptr;
};
