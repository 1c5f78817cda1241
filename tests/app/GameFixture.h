#pragma once

#include <memory>
#include <string>

#include "../engine/resources/ImageFiles.h"
#include "app/FreshStoreFixture.h"
#include "app/Startup.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/NullAudioEngine.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"

// A fresh game that has not started yet: empty store, fresh director, the
// null audio backend that records what was played, and a resource root of
// its own in which a test puts the pictures it needs.
class GameFixture : public FreshStore {
protected:
    void SetUp() override {
        FreshStore::SetUp();
        engine::Director::getInstance()->resetForTests();
        engine::NotificationCenter::getInstance()->removeAll();
        resetStartupForTests();
        audio_ = static_cast<engine::NullAudioEngine*>(
            engine::AudioEngine::setInstance(std::make_unique<engine::NullAudioEngine>()));
        engine::HostBridge::setInstance(nullptr);
        engine::FileUtils::getInstance()->setResourceRoot(pictures_.root());
        engine::TextureCache::getInstance()->setWaitForLoads(true);
    }
    void TearDown() override {
        engine::Director::getInstance()->resetForTests();
        engine::NotificationCenter::getInstance()->removeAll();
        resetStartupForTests();
        engine::AudioEngine::setInstance(nullptr);
        engine::HostBridge::setInstance(nullptr);
        engine::TextureCache::getInstance()->setWaitForLoads(false);
        FreshStore::TearDown();
    }

    // A plain picture of the given size at a resource path (the loader reads
    // the format from the content, so any extension works).
    void addPicture(const std::string& path, int width, int height) {
        pictures_.writePng(path, width, height);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) director()->stepFrame();
    }
    engine::NullAudioEngine& audio() { return *audio_; }

private:
    engine::NullAudioEngine* audio_ = nullptr;
    engine::testing::ImageFiles pictures_;
};
