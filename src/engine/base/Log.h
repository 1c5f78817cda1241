#pragma once

#include <functional>
#include <string>

namespace engine {

// The game's one log channel: one line per message through SDL_Log, or to a
// sink a test installs.
void logLine(const std::string& text);
using LogSink = std::function<void(const std::string&)>;
// Returns the sink it replaces; an empty sink restores SDL_Log.
LogSink setLogSink(LogSink sink);

// A resource the game asked for and could not use, once per path for the
// whole run: "resource missing: /opt/res/UI/bg.png (drawn as a 64x32 stand-in)".
void logResourceProblem(const std::string& path, const std::string& problem, const std::string& note = {});
void resetResourceLogForTests();
// "missing" when no file is at `fullPath`, else "undecodable".
std::string problemWith(const std::string& fullPath);

}  // namespace engine
