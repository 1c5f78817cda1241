#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>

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
        resources_ = std::filesystem::path(dataDir()) / "res";
        std::filesystem::create_directories(resources_);
        engine::FileUtils::getInstance()->setResourceRoot(resources_.string());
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
        const auto file = resources_ / path;
        std::filesystem::create_directories(file.parent_path());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 120, 40, 255));
        ASSERT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0);
        SDL_FreeSurface(surface);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) director()->stepFrame();
    }
    engine::NullAudioEngine& audio() { return *audio_; }

private:
    engine::NullAudioEngine* audio_ = nullptr;
    std::filesystem::path resources_;
};
