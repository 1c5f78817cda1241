/*
 * Finds the battle layer in the running scene and presses its back key when the desktop window
 * loses focus or goes to the background; the app delegate's background and foreground handlers are
 * driven from the same hooks.
 */
#include "app/DesktopHost.h"

#include "app/AppDelegate.h"
#include "app/Startup.h"
#include "battle/Game_Layer.h"
#include "engine/app/Lifecycle.h"
#include "engine/core/Director.h"

// The battle layer sits under the battle scene's root layer.
Game_Layer* runningBattle() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    // Only the grandchildren of the scene are searched; a battle layer nested any deeper gives
    // nullptr.
    for (engine::Node* root : scene->getChildren())
        for (engine::Node* child : root->getChildren())
            if (auto* battle = dynamic_cast<Game_Layer*>(child)) return battle;
    return nullptr;
}

void pauseRunningBattle() {
    if (Game_Layer* battle = runningBattle(); battle && battle->isRunning()) battle->keyBackClicked();
}

void installDesktopLifecycle() {
    engine::LifecycleHooks& hooks = engine::lifecycleHooks();
    hooks.focusLost = [] { pauseRunningBattle(); };
    hooks.didEnterBackground = [] {
        pauseRunningBattle();
        if (AppDelegate* app = appDelegate()) app->applicationDidEnterBackground();
    };
    hooks.willEnterForeground = [] {
        if (AppDelegate* app = appDelegate()) app->applicationWillEnterForeground();
    };
}
