/*
 * Runs the SDL_mixer backend on the dummy audio driver, so decoding, channels and timing are real
 * but no sound card is needed. Each test gets its own engine and a temporary folder of generated
 * sounds, onto which the path resolver maps resource names. The 3 s tone serves effects that must
 * still be sounding when checked, the 0.05 s tone those that must run out. The mixer plays on a
 * thread of its own, so the end of a sound is waited for, not read at once.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <thread>
#include <vector>

#include <SDL_mixer.h>

#include "engine/platform/SdlMixerAudioEngine.h"

using engine::AudioEngine;
using engine::SdlMixerAudioEngine;
using State = AudioEngine::EffectState;
namespace fs = std::filesystem;

namespace {

// A mono 16-bit tone, enough for the mixer to decode and play.
void writeWav(const fs::path& path, double seconds) {
    constexpr uint32_t rate = 22050;
    // The fraction is cut off: 0.05 s makes 1102 samples, so 2204 bytes of data and a RIFF size of
    // 2240. The 36 in that size covers the WAVE tag, the format chunk and the header of the data
    // chunk.
    const auto samples = static_cast<uint32_t>(seconds * rate);
    std::vector<int16_t> pcm(samples);
    for (uint32_t i = 0; i < samples; ++i) pcm[i] = static_cast<int16_t>(8000 * std::sin(i * 0.05));
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    u32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(out, 16);
    u16(out, 1);  // PCM
    u16(out, 1);  // mono
    u32(out, rate);
    // Bytes a second, followed by bytes per frame and bits per sample. With one 16-bit channel a
    // frame is 2 bytes, so another format has to change all three together.
    u32(out, rate * 2);
    u16(out, 2);
    u16(out, 16);
    out.write("data", 4);
    u32(out, samples * 2);
    out.write(reinterpret_cast<const char*>(pcm.data()), samples * 2);
}

// Waits for something the audio thread does in its own time; the limit only guards a hang.
bool eventually(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before the deadline, so one that already holds succeeds at once. The
    // steady clock keeps changes of the system time out of the wait.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class SdlMixerAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // ctest sets it; a bare run needs no sound card either
        // The process id keeps test processes that run side by side out of each other's folder.
        root = fs::path(::testing::TempDir()) / ("kordo-audio-" + std::to_string(getpid()));
        fs::create_directories(root / "audio/effect");
        writeWav(root / "audio/effect/long.wav", 3.0);
        writeWav(root / "audio/effect/short.wav", 0.05);
        std::ofstream(root / "audio/effect/broken.ogg") << "not a sound";
        // The resolver is set for the whole process and captures this fixture, so TearDown has to
        // clear it before the fixture dies.
        AudioEngine::setPathResolver([this](const std::string& p) { return (root / p).string(); });
        audio = SdlMixerAudioEngine::create();
        ASSERT_NE(audio, nullptr) << "the dummy audio driver must open";
    }
    void TearDown() override {
        // The engine goes first, so that it no longer uses the files when the folder is removed.
        audio.reset();
        AudioEngine::setPathResolver(nullptr);
        fs::remove_all(root);
    }
    fs::path root;
    std::unique_ptr<SdlMixerAudioEngine> audio;
};

TEST_F(SdlMixerAudioEngineTest, EffectPausesResumesAndStopsById) {
    unsigned a = audio->playEffect("audio/effect/long.wav");
    unsigned b = audio->playEffect("audio/effect/long.wav", true);
    EXPECT_NE(a, b);
    EXPECT_EQ(audio->effectState(a), State::Playing);
    audio->pauseEffect(a);
    EXPECT_EQ(audio->effectState(a), State::Paused);
    EXPECT_EQ(audio->effectState(b), State::Playing) << "only the one id is paused";
    audio->resumeEffect(a);
    EXPECT_EQ(audio->effectState(a), State::Playing);
    audio->stopEffect(a);
    EXPECT_EQ(audio->effectState(a), State::Finished);
    audio->resumeEffect(a);
    EXPECT_EQ(audio->effectState(a), State::Finished) << "a stopped id stays stopped";
    EXPECT_EQ(audio->effectState(b), State::Playing);
}

TEST_F(SdlMixerAudioEngineTest, GroupVolumesReachTheMixerForSoundingAndNewSoundsWithHeadroom) {
    using Group = AudioEngine::Group;
    // Adding 0.5 before the cast rounds to the nearest mixer step. The -1 passed to the SDL_mixer
    // volume calls below reads a volume without setting it.
    auto mixerVolume = [](float share, float gain) { return static_cast<int>(share * gain * MIX_MAX_VOLUME + 0.5f); };
    EXPECT_EQ(Mix_VolumeMusic(-1), mixerVolume(1, SdlMixerAudioEngine::kMusicGain)) << "full volume leaves headroom";
    audio->playEffect("audio/effect/long.wav", true);
    // Channel 0 is asked because a fresh engine plays its first effect there.
    EXPECT_EQ(Mix_Volume(0, -1), mixerVolume(1, SdlMixerAudioEngine::kEffectsGain));
    audio->setGroupVolume(Group::Effects, 0.5f);
    EXPECT_EQ(Mix_Volume(0, -1), mixerVolume(0.5f, SdlMixerAudioEngine::kEffectsGain)) << "the sounding one too";
    // Enough effects at once to grow the channels: the new ones start at the group's volume.
    for (int i = 0; i < 20; ++i) audio->playEffect("audio/effect/long.wav", true, i % 2 ? -1.0f : 1.0f);
    // The first effect and the 20 added loops hold 21 channels, 0 to 20. Their hard left and right
    // pan must not show in the channel volume.
    ASSERT_GT(audio->channelCount(), 16);
    for (int channel = 0; channel < 21; ++channel)
        EXPECT_EQ(Mix_Volume(channel, -1), mixerVolume(0.5f, SdlMixerAudioEngine::kEffectsGain)) << channel;
    audio->setGroupVolume(Group::Music, 0.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_LT(SdlMixerAudioEngine::kMusicGain, SdlMixerAudioEngine::kEffectsGain) << "effects read above the music";
}

TEST_F(SdlMixerAudioEngineTest, ShortEffectRunsOutAndItsChannelIsReusedUnderANewId) {
    unsigned first = audio->playEffect("audio/effect/short.wav");
    // The wait makes sure the channel is free before the next effect starts. If an id stood for
    // its channel alone, the pause below would then hit the wrong sound.
    ASSERT_TRUE(eventually([&] { return audio->effectState(first) == State::Finished; }));
    unsigned second = audio->playEffect("audio/effect/long.wav");
    EXPECT_GT(second, first);
    audio->pauseEffect(first);  // stale: must not touch the effect now on that channel
    EXPECT_EQ(audio->effectState(second), State::Playing);
}

TEST_F(SdlMixerAudioEngineTest, MissingAndUnreadableFilesAreSkipped) {
    audio->preloadEffect("audio/effect/none.wav");
    for (const char* path : {"audio/effect/none.wav", "audio/effect/broken.ogg"}) {
        unsigned id = audio->playEffect(path, true);
        // A sound that cannot be loaded still gets a non-zero id, which reads as Finished from the
        // start even with loop set, so callers need no error path of their own.
        EXPECT_NE(id, 0u);
        EXPECT_EQ(audio->effectState(id), State::Finished) << path;
        audio->pauseEffect(id);
        audio->stopEffect(id);
    }
    for (const char* path : {"audio/bgMusic/none.mp3", "audio/effect/broken.ogg"}) {
        audio->playBackgroundMusic(path, true);
        EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << path;
    }
}

TEST_F(SdlMixerAudioEngineTest, ManyOverlappingEffectsGrowTheChannels) {
    int before = audio->channelCount();
    std::set<unsigned> ids;
    // Looping keeps all of them sounding, so no channel falls free and three times the starting
    // number fit only if the engine adds channels.
    for (int i = 0; i < before * 3; ++i) ids.insert(audio->playEffect("audio/effect/long.wav", true));
    EXPECT_EQ(ids.size(), size_t(before * 3));
    EXPECT_GE(audio->channelCount(), before * 3);
    for (unsigned id : ids) EXPECT_EQ(audio->effectState(id), State::Playing);
    audio->stopAllEffects();
    for (unsigned id : ids) EXPECT_EQ(audio->effectState(id), State::Finished);
}

TEST_F(SdlMixerAudioEngineTest, BackgroundPausesPlayingEffectsAndForegroundResumesExactlyThose) {
    unsigned looping = audio->playEffect("audio/effect/long.wav", true);
    unsigned pausedByGame = audio->playEffect("audio/effect/long.wav");
    // Paused singly before the pause of all, so the resume of all has to leave it out.
    audio->pauseEffect(pausedByGame);
    audio->pauseAllEffects();
    EXPECT_EQ(audio->effectState(looping), State::Paused);
    audio->resumeAllEffects();
    EXPECT_EQ(audio->effectState(looping), State::Playing);
    EXPECT_EQ(audio->effectState(pausedByGame), State::Paused);
    audio->stopAllEffects();
    EXPECT_EQ(audio->effectState(pausedByGame), State::Finished) << "stop all takes paused ones too";
}

TEST_F(SdlMixerAudioEngineTest, MusicPlaysPausesResumesAndRunsOutWhenNotLooping) {
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "resume with nothing paused starts nothing";
    audio->preloadBackgroundMusic("audio/effect/long.wav");
    audio->playBackgroundMusic("audio/effect/long.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    audio->playBackgroundMusic("audio/effect/short.wav", false);
    EXPECT_TRUE(eventually([&] { return !audio->isBackgroundMusicPlaying(); })) << "played once, it ends";
    audio->playBackgroundMusic("audio/effect/short.wav", true);
    // A fixed wait and not `eventually`, because the claim is that nothing ends: 200 ms is four
    // lengths of the 50 ms track.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // several lengths of the track
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "a looping track goes on";
}

}  // namespace
