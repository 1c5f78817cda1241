#include "engine/platform/NullAudioEngine.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

constexpr std::array<const char*, 13> kKindNames = {
    "preloadBackgroundMusic", "playBackgroundMusic", "stopBackgroundMusic", "pauseBackgroundMusic",
    "resumeBackgroundMusic",  "preloadEffect",       "playEffect",          "pauseEffect",
    "resumeEffect",           "stopEffect",          "stopAllEffects",      "pauseAllEffects",
    "resumeAllEffects",
};

}  // namespace

std::string toString(NullAudioEngine::Kind kind) { return kKindNames.at(static_cast<size_t>(kind)); }

void NullAudioEngine::record(Kind kind, const std::string& path, bool loop, unsigned id) {
    calls_.push_back(Call{kind, path, loop, id});
}

void NullAudioEngine::preloadBackgroundMusic(const std::string& path) { record(Kind::PreloadMusic, path); }

void NullAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    record(Kind::PlayMusic, path, loop);
    music_ = Music::Playing;
    musicPath_ = path;
    musicLoops_ = loop;
}

void NullAudioEngine::stopBackgroundMusic() {
    record(Kind::StopMusic);
    music_ = Music::Stopped;
}

void NullAudioEngine::pauseBackgroundMusic() {
    record(Kind::PauseMusic);
    if (music_ == Music::Playing) music_ = Music::Paused;
}

void NullAudioEngine::resumeBackgroundMusic() {
    record(Kind::ResumeMusic);
    if (music_ == Music::Paused) music_ = Music::Playing;
}

bool NullAudioEngine::isBackgroundMusicPlaying() { return music_ == Music::Playing; }

void NullAudioEngine::finishBackgroundMusic() {
    if (!musicLoops_) music_ = Music::Stopped;
}

void NullAudioEngine::preloadEffect(const std::string& path) { record(Kind::PreloadEffect, path); }

unsigned NullAudioEngine::playEffect(const std::string& path, bool loop) {
    unsigned id = nextId_++;
    record(Kind::PlayEffect, path, loop, id);
    effects_[id] = EffectState::Playing;
    return id;
}

void NullAudioEngine::pauseEffect(unsigned id) {
    record(Kind::PauseEffect, {}, false, id);
    if (auto it = effects_.find(id); it != effects_.end()) it->second = EffectState::Paused;
}

void NullAudioEngine::resumeEffect(unsigned id) {
    record(Kind::ResumeEffect, {}, false, id);
    if (auto it = effects_.find(id); it != effects_.end()) it->second = EffectState::Playing;
}

void NullAudioEngine::stopEffect(unsigned id) {
    record(Kind::StopEffect, {}, false, id);
    effects_.erase(id);
    pausedByAll_.erase(id);
}

AudioEngine::EffectState NullAudioEngine::effectState(unsigned id) {
    auto it = effects_.find(id);
    return it == effects_.end() ? EffectState::Finished : it->second;
}

void NullAudioEngine::finishEffect(unsigned id) {
    effects_.erase(id);
    pausedByAll_.erase(id);
}

void NullAudioEngine::stopAllEffects() {
    record(Kind::StopAllEffects);
    effects_.clear();
    pausedByAll_.clear();
}

void NullAudioEngine::pauseAllEffects() {
    record(Kind::PauseAllEffects);
    for (auto& [id, state] : effects_) {
        if (state != EffectState::Playing) continue;
        state = EffectState::Paused;
        pausedByAll_.insert(id);
    }
}

void NullAudioEngine::resumeAllEffects() {
    record(Kind::ResumeAllEffects);
    for (unsigned id : pausedByAll_)
        if (auto it = effects_.find(id); it != effects_.end()) it->second = EffectState::Playing;
    pausedByAll_.clear();
}

int NullAudioEngine::count(Kind kind, const std::string& path) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.kind == kind && (path.empty() || c.path == path);
    }));
}

std::string NullAudioEngine::describe() const {
    std::string out;
    for (const Call& c : calls_) {
        out += toString(c.kind);
        if (!c.path.empty()) out += " " + c.path;
        if (c.kind == Kind::PlayMusic || c.kind == Kind::PlayEffect) out += c.loop ? " loop=1" : " loop=0";
        if (c.id) out += " id=" + std::to_string(c.id);
        out += "\n";
    }
    return out;
}

}  // namespace engine
