#pragma once

#include <functional>
#include <string>

// The console commands that drive the engine: time, touches, keys, the start
// of the game, scenes and screenshots.
void addEngineCommands();

// Class name of the running scene's root layer ("Menu", "TexturnLoad", ...),
// or "(none)".
std::string runningSceneName();

// What the callers of init_game do next: into the battle through the loading screen.
void enterBattle();

// How the console steps one frame: the director's own step by default. A
// script played in a window steps, draws and waits for the frame's time; a
// step that returns false (the window was closed) stops the script.
void setConsoleFrameStep(std::function<bool()> step);

// Runs before each frame the console steps (the console's keys and
// controller tick there); nothing by default.
void setConsoleBeforeFrame(std::function<void()> hook);
