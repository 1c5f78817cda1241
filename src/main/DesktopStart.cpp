/*
 * Holds the steps around a desktop run: checking the resource folder, opening the sound, setting
 * up a recording, and carrying the window's size and full-screen state from one run to the next.
 * Recording and recalling both work by changing the loop options, so they must run before the
 * window is opened with them. The window's state travels through the settings store: it is read
 * once before opening and written back when the window reports a change and when play ends.
 */
#include "main/DesktopStart.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/QuietStderr.h"
#include "engine/platform/SdlMixerAudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "state/GameSettings.h"

namespace {

// The text table is in every pack, and the game cannot speak without it.
constexpr const char* kPackMarker = "strings.tsv";

}  // namespace

std::string checkResourceRoot(const std::string& directory) {
    // The error_code overloads do not throw: a folder that cannot be examined gives false and ends
    // in a message like a missing one.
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
    // Installed before the mute check, so sound paths resolve the same way in a silent run.
    engine::AudioEngine::setPathResolver(
        [](const std::string& path) { return engine::FileUtils::getInstance()->fullPathForFilename(path); });
    if (mute) return;
    std::string reason;
    std::unique_ptr<engine::SdlMixerAudioEngine> mixer;
    engine::withoutLibraryNoise([&] {
        mixer = engine::SdlMixerAudioEngine::create();
        // Read straight after the failed create, before another SDL call can replace the message.
        if (!mixer) reason = SDL_GetError();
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
    // The cast keeps the low 32 bits of the clock's count, enough for a seed that differs between
    // runs.
    const auto seed = static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const engine::CalendarTime date = engine::Clock::shared().localTime();
    engine::seedRandom(seed);
    // The clock is fixed at the same date the recorder is given below, and the generator is seeded
    // with the recorder's seed, so the script and the run start from equal values.
    engine::Clock::shared().setManualTime(date);
    engine::TextureCache::getInstance()->setWaitForLoads(true);
    auto recorder =
        std::make_unique<InputRecorder>(out, seed, date, GameSettings::startLanguage(), director->getTotalFrames());
    // The callback holds a plain pointer: the caller owns the recorder and must keep it alive for
    // as long as the loop can deliver events.
    loop.onInput = [recorder = recorder.get(), director](const engine::InputEvent& event) {
        recorder->record(event, director->getTotalFrames());
    };
    return recorder;
}

// The window as the player left it, unless the command line says otherwise.
void recallWindow(DesktopOptions& options) {
    if (options.windowGiven) return;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const int width = store->getIntegerForKey(WindowMemory::kWidth);
    const int height = store->getIntegerForKey(WindowMemory::kHeight);
    engine::WindowOptions& window = options.loop.window;
    // Both sides must fit or neither is taken: a stored 1280x100 fails on the height, and the size
    // in the options stays.
    if (width >= window.minWidth && height >= window.minHeight && width <= 16384 && height <= 16384) {
        window.width = width;
        window.height = height;
    }
    // Taken even when the stored size was refused.
    window.fullscreen = store->getBoolForKey(WindowMemory::kFullScreen);
}

void rememberWindow(const engine::WindowState& state) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->writeTogether([&] {
        store->setIntegerForKey(WindowMemory::kWidth, state.width);
        store->setIntegerForKey(WindowMemory::kHeight, state.height);
        store->setBoolForKey(WindowMemory::kFullScreen, state.fullScreen);
    });
}
