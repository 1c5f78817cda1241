#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "app/InputRecorder.h"
#include "engine/app/AppLoop.h"
#include "main/DesktopOptions.h"

// Empty when `directory` holds a resource pack; otherwise what is wrong,
// naming the folder.
std::string checkResourceRoot(const std::string& directory);

// The mixer unless muted. Without a sound device the game runs silent and
// says so in one line, keeping the audio library's own complaints off the
// terminal.
void openAudio(bool mute);

// The window's size and full-screen state as the player left them, kept in
// the settings store under keys of their own.
struct WindowMemory {
    static constexpr const char* kWidth = "desktopWindowWidth";
    static constexpr const char* kHeight = "desktopWindowHeight";
    static constexpr const char* kFullScreen = "desktopFullScreen";
};

// Starts recording the player's play to `out`: the run gets a fresh seed, a
// calendar that moves only with the game's frames and texture loads that
// finish within the frame that waits for them, so the script replays
// exactly; `loop` passes every event the window gives the game to the
// recorder. Call before the launch.
std::unique_ptr<InputRecorder> startRecording(std::ostream& out, engine::LoopOptions& loop);

// The window as the player left it (size when not full screen, and whether
// full screen), unless the command line names one; sizes outside 400 x 240
// to 16384 x 16384 are not taken.
void recallWindow(DesktopOptions& options);
void rememberWindow(const engine::WindowState& state);
