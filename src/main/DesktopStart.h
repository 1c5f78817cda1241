#pragma once

#include <string>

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
