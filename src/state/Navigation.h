#pragma once

namespace engine {
class Scene;
}  // namespace engine

// How a panel low in the house (the result and pause panels, the dialogues)
// goes on to the loading screen without including the front end that makes it:
// the front end installs its maker at start-up, the panels call
// goToLoadingScreen().
using SceneMaker = engine::Scene* (*)();

// Installs the loading screen's maker; nullptr removes it.
void setLoadingScreenMaker(SceneMaker maker);

// Replaces the running scene with a new loading screen. With no maker
// installed nothing changes and the log says so.
void goToLoadingScreen();
