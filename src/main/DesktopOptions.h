#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "engine/app/AppLoop.h"
#include "engine/resources/StringTable.h"

// Everything the desktop command line sets.
struct DesktopOptions {
    engine::LoopOptions loop;
    bool windowGiven = false;  // --window or --fullscreen: the remembered window is not used
    bool mute = false;
    std::string dataDir;
    std::string resourceDir;
    std::string script;                        // QA console script, "-" for standard input
    std::string record;                        // write what the player does as a console script
    int autoplay = 0;                          // level the bot plays in the window, 0: none
    std::optional<engine::Language> language;  // --lang; otherwise the system locale decides
};

// Reads the command line into `options`. Returns nothing when the game
// should run; otherwise the exit code after printing: 0 for --help (to `out`)
// and --version, 2 for a bad flag or value, named with the reason on `err`.
std::optional<int> parseDesktopOptions(int argc, const char* const* argv, DesktopOptions& options,
                                       std::ostream& out, std::ostream& err);

// Chinese when the locale's language is Chinese (LC_ALL, else LC_MESSAGES,
// else LANG, as the C library decides), English otherwise, "C" and none included.
engine::Language languageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);
