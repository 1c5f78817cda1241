#pragma once

#include <string>

// The console commands that drive the engine: time, touches, keys, the start
// of the game, scenes and screenshots.
void addEngineCommands();

// Class name of the running scene's root layer ("Menu", "TexturnLoad", ...),
// or "(none)".
std::string runningSceneName();

// What the callers of init_game do next: into the battle through the loading screen.
void enterBattle();
