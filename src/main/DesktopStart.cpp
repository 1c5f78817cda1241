#include "main/DesktopStart.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/SdlMixerAudioEngine.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"

namespace {

// The text table is in every pack, and the game cannot speak without it.
constexpr const char* kPackMarker = "strings.tsv";

// Runs `open` with the process's standard error pointed at /dev/null: the
// sound libraries print several lines of their own when no device exists.
template <typename Open>
auto withoutLibraryNoise(Open open) {
    fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
    auto result = open();
    fflush(stderr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    return result;
}

}  // namespace

std::string checkResourceRoot(const std::string& directory) {
    std::error_code error;
    if (!std::filesystem::is_directory(directory, error))
        return "the resource folder " + directory +
               " does not exist; build the game with ./play or pass --res DIR";
    if (!std::filesystem::is_regular_file(std::filesystem::path(directory) / kPackMarker, error))
        return "the resource folder " + directory + " holds no resource pack (no " + kPackMarker +
               "); build it with `cmake --build build --target kordo_res` or pass --res DIR";
    return {};
}

void openAudio(bool mute) {
    engine::AudioEngine::setPathResolver(
        [](const std::string& path) { return engine::FileUtils::getInstance()->fullPathForFilename(path); });
    if (mute) return;
    std::string reason;
    auto mixer = withoutLibraryNoise([&reason] {
        auto opened = engine::SdlMixerAudioEngine::create();
        if (!opened) reason = SDL_GetError();
        return opened;
    });
    if (mixer) {
        engine::AudioEngine::setInstance(std::move(mixer));
        return;
    }
    engine::logLine("no sound device (" + (reason.empty() ? std::string("none found") : reason) +
                    "): the game runs without sound");
}

std::unique_ptr<InputRecorder> startRecording(std::ostream& out, engine::LoopOptions& loop) {
    engine::Director* director = engine::Director::getInstance();
    const auto seed = static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const engine::CalendarTime date = engine::Clock::shared().localTime();
    engine::seedRandom(seed);
    engine::Clock::shared().setManualTime(date);
    engine::TextureCache::getInstance()->setWaitForLoads(true);
    auto recorder = std::make_unique<InputRecorder>(out, seed, date, director->getTotalFrames());
    loop.onInput = [recorder = recorder.get(), director](const engine::InputEvent& event) {
        recorder->record(event, director->getTotalFrames());
    };
    return recorder;
}
