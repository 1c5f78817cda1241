/*
 * Sends log messages to a replaceable sink, or to SDL's log when none is set. One mutex guards the
 * sink, the set of reported paths and the writing itself, so messages from several threads come
 * out one at a time. The public functions take that lock and then call the shared writer, which
 * takes none.
 */
#include "engine/base/Log.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <unordered_set>

namespace engine {
namespace {

// Texture loads finish on the loader thread too.
std::mutex& logMutex() {
    // Made on first use, so logging also works while other static objects are being built.
    static std::mutex mutex;
    return mutex;
}
LogSink& sink() {
    static LogSink s;
    return s;
}
std::unordered_set<std::string>& reported() {
    static std::unordered_set<std::string> paths;
    return paths;
}

// SDL's own categories end below SDL_LOG_CATEGORY_CUSTOM; ours follow it.
int sdlCategory(LogCategory category) { return SDL_LOG_CATEGORY_CUSTOM + static_cast<int>(category); }

SDL_LogPriority sdlPriority(LogPriority priority) {
    switch (priority) {
        case LogPriority::Info:
            return SDL_LOG_PRIORITY_INFO;
        case LogPriority::Warn:
            return SDL_LOG_PRIORITY_WARN;
        case LogPriority::Error:
            return SDL_LOG_PRIORITY_ERROR;
    }
    // Reached only by a value outside the enum, which is then treated as an error.
    return SDL_LOG_PRIORITY_ERROR;
}

// Call with `logMutex` held. The sink runs under that lock too, so it must not log or change the
// sink itself: the mutex is not recursive.
void emit(LogCategory category, LogPriority priority, const std::string& text) {
    if (sink()) {
        sink()(LogRecord{category, priority, text});
        return;
    }
    // Custom categories show only critical messages unless told otherwise.
    static const bool shown = [] {
        // Runs once, before the first message that goes to SDL.
        for (int c = static_cast<int>(LogCategory::App); c <= static_cast<int>(LogCategory::Engine); ++c)
            SDL_LogSetPriority(sdlCategory(static_cast<LogCategory>(c)), SDL_LOG_PRIORITY_INFO);
        return true;
    }();
    (void)shown;
    // Passed through "%s" so that percent signs in the text are not read as a format.
    SDL_LogMessage(sdlCategory(category), sdlPriority(priority), "%s", text.c_str());
}

}  // namespace

void log(LogCategory category, LogPriority priority, const std::string& text) {
    std::lock_guard lock(logMutex());
    emit(category, priority, text);
}

void logFormat(LogCategory category, LogPriority priority, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    // The first pass only measures, and uses up `args`; the copy serves the second. "%d of %d"
    // with 3 and 12 measures 7, and the extra 1 below leaves room for the terminator. A failed
    // measure gives an empty message.
    const int size = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    if (size > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    log(category, priority, text);
}

void logLine(const std::string& text) { log(LogCategory::Game, LogPriority::Info, text); }

// Returns the old sink so a caller can put it back; an empty one restores SDL's output.
LogSink setLogSink(LogSink next) {
    std::lock_guard lock(logMutex());
    LogSink previous = std::move(sink());
    sink() = std::move(next);
    return previous;
}

void logResourceProblem(const std::string& path, const std::string& problem, const std::string& note) {
    std::lock_guard lock(logMutex());
    // Once per path, whatever the problem: a later report on the same path is dropped even if its
    // text differs.
    if (!reported().insert(path).second) return;
    emit(LogCategory::Resource, LogPriority::Warn,
         "resource " + problem + ": " + path + (note.empty() ? "" : " (" + note + ")"));
}

std::string problemWith(const std::string& fullPath) {
    std::error_code error;
    // With an error code given, a failed check does not throw; it counts as missing.
    return std::filesystem::is_regular_file(fullPath, error) ? "undecodable" : "missing";
}

void resetResourceLogForTests() {
    std::lock_guard lock(logMutex());
    reported().clear();
}

}  // namespace engine
