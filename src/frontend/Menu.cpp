#include "frontend/Menu.h"

#include "app/HostRequest.h"
#include "app/SavedProgress.h"
#include "app/globals.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/UserDefault.h"

engine::Scene* Menu::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (Menu* layer = Menu::create()) scene->addChild(layer);
    return scene;
}

Menu* Menu::create() { return engine::createAndInit(new Menu()); }

void Menu::init_data() { loadSavedProgress(); }

bool Menu::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    init_data();

    // First launch: the date of the last login check has never been stored.
    engine::UserDefault* store = engine::UserDefault::getInstance();
    if (store->getIntegerForKey("tYear") == 0) {
        MUSIC_IS_PLAY = 1;
        TEACH_USE_FLARE = true;
        store->setBoolForKey("teachFlare", true);
    }

    if (MUSIC_IS_PLAY && !MUSIC_BACKGROUND_PLAY[0]) {
        engine::AudioEngine::getInstance()->playBackgroundMusic("audio/bgMusic/menu.mp3", true);
        for (bool& playing : MUSIC_BACKGROUND_PLAY) playing = false;
        MUSIC_BACKGROUND_PLAY[0] = true;
    }

    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    if (engine::Sprite* backdrop = engine::Sprite::create("UI/bg.jpg")) {
        backdrop->setPosition(size.width / 2, size.height / 2);
        addChild(backdrop);
    }
    return true;
}

void Menu::keyBackClicked() { sendHostRequest(engine::HostBridge::kRequestExit); }
