#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/EffectBook.h"

namespace engine {

// Plays nothing and records every call, so tests can assert what the game played
// (and, through groupVolume, the volumes it set).
// Ids and states behave as a real backend's; sounds never run out unless told to.
class NullAudioEngine : public AudioEngine {
public:
    enum class Kind {
        PreloadMusic,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        PreloadEffect,
        PlayEffect,
        PauseEffect,
        ResumeEffect,
        StopEffect,
        StopAllEffects,
        PauseAllEffects,
        ResumeAllEffects,
    };
    struct Call {
        Kind kind;
        std::string path;  // empty where the call has none
        bool loop = false;
        unsigned id = 0;  // the effect's id where the call has one
        float pan = 0.0f;  // where a played effect sounds, -1 left to 1 right
        bool operator==(const Call&) const = default;
    };

    NullAudioEngine() = default;

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop = false) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() override;

    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop = false, float pan = 0.0f) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopEffect(unsigned id) override;
    EffectState effectState(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // Calls of one kind, optionally only those with the given path.
    int count(Kind kind, const std::string& path = {}) const;
    // The log as text, one call a line ("playEffect audio/effect/fire.wav loop=0 id=3").
    std::string describe() const;
    // The track last started, whatever its state.
    const std::string& musicPath() const { return musicPath_; }
    bool musicLoops() const { return musicLoops_; }
    bool isBackgroundMusicPaused() const { return music_ == Music::Paused; }

    // Lets a sound run out, as a non-looping one would.
    void finishEffect(unsigned id);
    void finishBackgroundMusic();

protected:
    // No log: nothing in this backend grows with the calls.
    explicit NullAudioEngine(bool keepsLog) : keepsLog_(keepsLog) {}

private:
    enum class Music { Stopped, Playing, Paused };
    void record(Kind kind, const std::string& path = {}, bool loop = false, unsigned id = 0, float pan = 0.0f);

    std::vector<Call> calls_;
    Music music_ = Music::Stopped;
    std::string musicPath_;
    bool musicLoops_ = false;
    EffectBook<EffectState> effects_;
    bool keepsLog_ = true;
};

// Stands in while no sound backend is installed (muted, or no audio device): it plays
// nothing and keeps nothing that grows with play, so a long run holds no more memory
// after a thousand battles than after one. No log; a sound that does not loop counts as
// ended once enough newer ones have started, as a mixer's channels would have run it out.
class SilentAudioEngine : public NullAudioEngine {
public:
    static constexpr size_t kSoundingOneShots = 32;

    SilentAudioEngine() : NullAudioEngine(false) {}
    unsigned playEffect(const std::string& path, bool loop = false, float pan = 0.0f) override;

private:
    std::deque<unsigned> oneShots_;  // oldest first
};

std::string toString(NullAudioEngine::Kind kind);

}  // namespace engine
