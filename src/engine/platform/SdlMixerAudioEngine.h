#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/EffectBook.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Plays through SDL_mixer (wav, ogg, mp3). Effects get a mixer channel each;
// more channels are made when every one is busy. Decoded sounds are kept by path.
class SdlMixerAudioEngine : public AudioEngine {
public:
    // Opens the audio device; nullptr when there is none to open.
    static std::unique_ptr<SdlMixerAudioEngine> create();
    ~SdlMixerAudioEngine() override;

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

    int channelCount() const;

    // What full volume means per group, as a share of the mixer's full scale:
    // headroom, so that the busiest battle's effects stay under full scale when
    // they add up, and music below the effects so that they read above it.
    static constexpr float kEffectsGain = 0.45f;
    static constexpr float kMusicGain = 0.2f;

protected:
    void applyGroupVolume(Group group) override;

private:
    SdlMixerAudioEngine() = default;
    Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);
    int startOnFreeChannel(Mix_Chunk* chunk, bool loop, float pan);
    int effectsMixerVolume() const;

    bool ownsSdlAudio_ = false;
    std::unordered_map<std::string, Mix_Music*> musics_;  // nullptr: could not be read
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    bool musicPaused_ = false;
    EffectBook<int> effects_;             // id -> channel, while it may still sound
    std::vector<unsigned> channelOwner_;  // channel -> id last started on it
};

}  // namespace engine
