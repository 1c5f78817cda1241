#pragma once

#include <string>

#include "app/GameFixture.h"
#include "app/QaEngineCommands.h"
#include "engine/base/Clock.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

// The front-end screens over the generated resource pack, on a fresh store,
// driven by touches in design coordinates and by frames of 1/60 s.
class FrontEnd : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(KORDO_RES_DIR);
    }
    void TearDown() override {
        engine::Clock::shared().useSystemTime();
        GameFixture::TearDown();
    }

    // The root layer of the running scene, as the given screen, or nullptr.
    template <typename T>
    static T* screen() {
        engine::Scene* scene = director()->getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front());
    }

    static engine::TouchDispatcher* touches() { return director()->getTouchDispatcher(); }
    // A finger down and, a frame later, up at the same place.
    static void tap(engine::Point at) {
        touches()->touchesBegan(1, at);
        frames(1);
        touches()->touchesEnded(1, at);
    }
    // A tap on the middle of a button's menu.
    static void press(const engine::Node* menu) { tap(menu->convertToWorldSpace(engine::Point(0, 0))); }
    static void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // Whether a sprite shows the picture at a resource path.
    static bool shows(const engine::Node* node, const std::string& path) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite && sprite->getTexture() &&
               sprite->getTexture() == engine::TextureCache::getInstance()->textureForKey(path);
    }
};
