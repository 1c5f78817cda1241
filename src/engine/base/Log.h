#pragma once

#include <functional>
#include <string>

namespace engine {

// The game's one error channel: every message has a category and a priority
// and goes through SDL_Log (SDL_LogMessage), or to a sink a test installs.
enum class LogCategory { App, Store, Resource, Text, Game, Engine };
enum class LogPriority { Info, Warn, Error };

struct LogRecord {
    LogCategory category;
    LogPriority priority;
    std::string text;
    // A sink that wants only the text takes a record as its text.
    operator const std::string&() const { return text; }
};

void log(LogCategory category, LogPriority priority, const std::string& text);
void logFormat(LogCategory category, LogPriority priority, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// An informative line of the game's own (category Game, priority Info).
void logLine(const std::string& text);

using LogSink = std::function<void(const LogRecord&)>;
// Returns the sink it replaces; an empty sink restores SDL_Log.
LogSink setLogSink(LogSink sink);

// A resource the game asked for and could not use, once per path for the
// whole run: "resource missing: /opt/res/UI/bg.png (drawn as a 64x32 stand-in)".
void logResourceProblem(const std::string& path, const std::string& problem, const std::string& note = {});
void resetResourceLogForTests();
// "missing" when no file is at `fullPath`, else "undecodable".
std::string problemWith(const std::string& fullPath);

}  // namespace engine
