/*
 * Plays music and effects through SDL_mixer, loading a sound the first time its path is asked for
 * and keeping it until the engine is destroyed. An effect is tracked from both ends: effects_ maps
 * its id to a channel, and channelOwner_ maps the channel back to the id last started there. The
 * mixer reuses channels, so effectState trusts an id only while both agree, and the calls that
 * pause, resume or stop a single effect ask it before they touch a channel. Music has one stream
 * and a pause flag of its own.
 */
#include "engine/platform/SdlMixerAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
// Sample frames mixed at a time: 1024 at 44100 a second is about 23 ms. A larger value makes
// sounds start later, a smaller one leaves less time to mix.
constexpr int kChunkSize = 1024;
// Doubling from 16 reaches kMaxChannels in six steps.
constexpr int kInitialChannels = 16;
// Beyond this many overlapping effects a new one is dropped rather than growing further.
constexpr int kMaxChannels = 1024;

}  // namespace

std::unique_ptr<SdlMixerAudioEngine> SdlMixerAudioEngine::create() {
    std::unique_ptr<SdlMixerAudioEngine> engine(new SdlMixerAudioEngine());
    // SDL audio may already be running for someone else; it is shut down again only if it was
    // started here.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
        engine->ownsSdlAudio_ = true;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);  // a missing decoder only makes those files unreadable
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        // Undone by hand, because the destructor returns early while channelOwner_ is empty.
        Mix_Quit();
        if (engine->ownsSdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        engine->ownsSdlAudio_ = false;
        return nullptr;
    }
    // One slot per channel the mixer really made, 0 meaning no owner. A non-empty table also tells
    // the destructor that the device was opened.
    engine->channelOwner_.assign(Mix_AllocateChannels(kInitialChannels), 0);
    engine->applyGroupVolume(Group::Music);
    engine->applyGroupVolume(Group::Effects);
    return engine;
}

SdlMixerAudioEngine::~SdlMixerAudioEngine() {
    if (channelOwner_.empty()) return;  // never opened
    // Playback stops before the sounds are freed, and they are freed before the mixer that loaded
    // them closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    for (auto& [path, music] : musics_) Mix_FreeMusic(music);
    Mix_CloseAudio();
    Mix_Quit();
    if (ownsSdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Music* SdlMixerAudioEngine::music(const std::string& path) {
    auto it = musics_.find(path);
    if (it == musics_.end()) {
        const std::string full = resolvePath(path);
        Mix_Music* loaded = Mix_LoadMUS(full.c_str());
        if (!loaded) logResourceProblem(full, problemWith(full));
        // A failed load is kept as nullptr, so a bad file is tried and logged once and not at each
        // play.
        it = musics_.emplace(path, loaded).first;
    }
    return it->second;
}

Mix_Chunk* SdlMixerAudioEngine::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    // The file is closed here rather than by the mixer, which leaks it when the format is unknown.
    Mix_Chunk* loaded = nullptr;
    const std::string full = resolvePath(path);
    if (SDL_RWops* file = SDL_RWFromFile(full.c_str(), "rb")) {
        loaded = Mix_LoadWAV_RW(file, 0);
        SDL_RWclose(file);
    }
    if (!loaded) logResourceProblem(full, problemWith(full));
    return chunks_.emplace(path, loaded).first->second;
}

void SdlMixerAudioEngine::preloadBackgroundMusic(const std::string& path) { music(path); }

void SdlMixerAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    Mix_HaltMusic();
    // Cleared even if the new track cannot be read; otherwise a later resume would act on the
    // halted one.
    musicPaused_ = false;
    if (Mix_Music* m = music(path)) Mix_PlayMusic(m, loop ? -1 : 0);
}

void SdlMixerAudioEngine::stopBackgroundMusic() {
    Mix_HaltMusic();
    musicPaused_ = false;
}

void SdlMixerAudioEngine::pauseBackgroundMusic() {
    // Mix_PlayingMusic also counts paused music as playing, hence the separate flag.
    if (!Mix_PlayingMusic() || musicPaused_) return;
    Mix_PauseMusic();
    musicPaused_ = true;
}

void SdlMixerAudioEngine::resumeBackgroundMusic() {
    if (!musicPaused_) return;
    Mix_ResumeMusic();
    musicPaused_ = false;
}

bool SdlMixerAudioEngine::isBackgroundMusicPlaying() { return !musicPaused_ && Mix_PlayingMusic(); }

void SdlMixerAudioEngine::preloadEffect(const std::string& path) { chunk(path); }

int SdlMixerAudioEngine::startOnFreeChannel(Mix_Chunk* c, bool loop, float pan) {
    int channel = Mix_GroupAvailable(-1);
    while (channel < 0 && static_cast<int>(channelOwner_.size()) < kMaxChannels) {
        // The table grows with the mixer so that every channel number stays a valid index.
        int grown = Mix_AllocateChannels(static_cast<int>(channelOwner_.size()) * 2);
        channelOwner_.resize(grown, 0);
        channel = Mix_GroupAvailable(-1);
    }
    if (channel < 0) return -1;
    // Set before the sound starts: a grown channel comes at full volume, and a
    // channel keeps the pan of its last sound.
    Mix_Volume(channel, effectsMixerVolume());
    // The side turned away from is turned down and the other stays full: pan 0.5 gives 127 left
    // and 255 right, pan 0 gives 255 on both.
    const float side = pan > 0.0f ? std::min(pan, 1.0f) : std::max(pan, -1.0f);
    Mix_SetPanning(channel, static_cast<Uint8>(255 * std::min(1.0f, 1.0f - side)),
                   static_cast<Uint8>(255 * std::min(1.0f, 1.0f + side)));
    return Mix_PlayChannel(channel, c, loop ? -1 : 0);
}

int SdlMixerAudioEngine::effectsMixerVolume() const {
    // Rounded to the nearest mixer step: a group volume of 1 gives 0.45 * 128 = 57.6, so 58.
    return static_cast<int>(groupVolume(Group::Effects) * kEffectsGain * MIX_MAX_VOLUME + 0.5f);
}

void SdlMixerAudioEngine::applyGroupVolume(Group group) {
    if (group == Group::Music)
        Mix_VolumeMusic(static_cast<int>(groupVolume(Group::Music) * kMusicGain * MIX_MAX_VOLUME + 0.5f));
    else
        Mix_Volume(-1, effectsMixerVolume());  // every channel, the sounding ones too
}

unsigned SdlMixerAudioEngine::playEffect(const std::string& path, bool loop, float pan) {
    unsigned id = effects_.newId();
    Mix_Chunk* c = chunk(path);
    // An effect that cannot sound still gets an id; it is not in the book, so it reads as
    // Finished.
    if (!c) return id;
    int channel = startOnFreeChannel(c, loop, pan);
    if (channel < 0) return id;
    // The channel's previous effect has run out: forget it.
    if (unsigned previous = channelOwner_[channel]) effects_.forget(previous);
    channelOwner_[channel] = id;
    effects_.add(id, channel);
    return id;
}

AudioEngine::EffectState SdlMixerAudioEngine::effectState(unsigned id) {
    const int* channel = effects_.find(id);
    // A later sound may own the channel by now. Mix_Playing also holds for a paused channel, so
    // the pause is asked about last.
    if (!channel || channelOwner_[*channel] != id || !Mix_Playing(*channel)) return EffectState::Finished;
    return Mix_Paused(*channel) ? EffectState::Paused : EffectState::Playing;
}

void SdlMixerAudioEngine::pauseEffect(unsigned id) {
    // Any state but Finished means that the book has the id, so the pointer from find is not null.
    if (effectState(id) == EffectState::Playing) Mix_Pause(*effects_.find(id));
}

void SdlMixerAudioEngine::resumeEffect(unsigned id) {
    if (effectState(id) == EffectState::Paused) Mix_Resume(*effects_.find(id));
}

void SdlMixerAudioEngine::stopEffect(unsigned id) {
    // Without this check a stale id would cut off whichever sound has the channel now.
    if (effectState(id) != EffectState::Finished) Mix_HaltChannel(*effects_.find(id));
    effects_.forget(id);
}

void SdlMixerAudioEngine::stopAllEffects() {
    Mix_HaltChannel(-1);
    effects_.forgetAll();
}

void SdlMixerAudioEngine::pauseAllEffects() {
    effects_.pauseAll([this](unsigned id, int channel) {
        if (effectState(id) != EffectState::Playing) return false;
        Mix_Pause(channel);
        return true;
    });
}

void SdlMixerAudioEngine::resumeAllEffects() {
    effects_.resumeAll([this](unsigned id, int channel) {
        // The game may have resumed the effect by itself since, or it may have ended.
        if (effectState(id) == EffectState::Paused) Mix_Resume(channel);
    });
}

int SdlMixerAudioEngine::channelCount() const { return static_cast<int>(channelOwner_.size()); }

}  // namespace engine
