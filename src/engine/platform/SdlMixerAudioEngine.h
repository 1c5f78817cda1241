#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/platform/AudioEngine.h"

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
    unsigned playEffect(const std::string& path, bool loop = false) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopEffect(unsigned id) override;
    EffectState effectState(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    int channelCount() const;

private:
    SdlMixerAudioEngine() = default;
    Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);
    int startOnFreeChannel(Mix_Chunk* chunk, bool loop);

    bool ownsSdlAudio_ = false;
    std::unordered_map<std::string, Mix_Music*> musics_;  // nullptr: could not be read
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    bool musicPaused_ = false;
    unsigned nextId_ = 1;
    std::unordered_map<unsigned, int> effects_;  // id -> channel, while it may still sound
    std::vector<unsigned> channelOwner_;         // channel -> id last started on it
    std::unordered_set<unsigned> pausedByAll_;
};

}  // namespace engine
