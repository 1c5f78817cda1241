/*
 * Holds the one AppDelegate and launches the game with it. The frame size is set and the delegate
 * stored before applicationDidFinishLaunching runs, so code called from there can use both.
 */
#include "app/Startup.h"

#include <memory>

#include "app/AppDelegate.h"
#include "engine/core/Director.h"

namespace {
std::unique_ptr<AppDelegate> delegate;
}

void rendererStarted(int width, int height) {
    engine::Director* director = engine::Director::getInstance();
    if (delegate) {
        director->surfaceRecreated();
        return;
    }
    director->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    delegate = std::make_unique<AppDelegate>();
    delegate->applicationDidFinishLaunching();
}

AppDelegate* appDelegate() { return delegate.get(); }

void resetStartupForTests() { delegate.reset(); }
