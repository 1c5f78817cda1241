/*
 * Boots the game into its main menu, then halts and revives the frame loop and the sound as the
 * application leaves and regains the foreground. The two background handlers mirror each other
 * call for call, so a step added to one needs its counterpart in the other.
 */
#include "app/AppDelegate.h"

#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "frontend/Menu.h"
#include "frontend/TexturnLoad.h"
#include "state/GameSettings.h"

bool AppDelegate::applicationDidFinishLaunching() {
    // Both steps come before Menu::scene(), so they are done by the time the menu is built.
    TexturnLoad::installAsLoadingScreen();
    GameSettings::applyAtStart();
    engine::Director* director = engine::Director::getInstance();
    // The design area is stretched to the whole screen, each axis on its own.
    director->setDesignResolutionSize(800, 480, engine::ResolutionPolicy::ExactFit);
    director->setAnimationInterval(1.0 / 60.0);
    engine::Scene* scene = Menu::scene();
    scene->setTag(kMenuSceneTag);
    director->runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->pauseBackgroundMusic();
    audio->pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->resumeBackgroundMusic();
    audio->resumeAllEffects();
}
