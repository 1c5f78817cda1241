/*
 * Sends messages to the installed sink, or to SDL_Log without one, and remembers reported resource
 * paths. One mutex guards both the sink and that set.
 */
#include "engine/base/Log.h"

#include <SDL.h>

#include <filesystem>
#include <mutex>
#include <unordered_set>

namespace engine {
namespace {

// Texture loads finish on the loader thread too.
std::mutex& logMutex() {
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

// Callers hold logMutex(), which is not recursive, so a sink must not log or replace the sink
// itself.
void emit(const std::string& text) {
    if (sink())
        sink()(text);
    else
        SDL_Log("%s", text.c_str());
}

}  // namespace

void logLine(const std::string& text) {
    std::lock_guard lock(logMutex());
    emit(text);
}

LogSink setLogSink(LogSink next) {
    std::lock_guard lock(logMutex());
    LogSink previous = std::move(sink());
    sink() = std::move(next);
    return previous;
}

void logResourceProblem(const std::string& path, const std::string& problem, const std::string& note) {
    std::lock_guard lock(logMutex());
    // Only the path is the key: a second problem with the same path stays silent, even if it
    // differs.
    if (!reported().insert(path).second) return;
    emit("resource " + problem + ": " + path + (note.empty() ? "" : " (" + note + ")"));
}

std::string problemWith(const std::string& fullPath) {
    std::error_code error;
    // With the error_code overload a failed lookup returns false instead of throwing, and so reads
    // as "missing".
    return std::filesystem::is_regular_file(fullPath, error) ? "undecodable" : "missing";
}

void resetResourceLogForTests() {
    std::lock_guard lock(logMutex());
    reported().clear();
}

}  // namespace engine
