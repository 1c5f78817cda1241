/*
 * Stands in for a sound backend without making a sound: it changes state as the calls would and,
 * while its log is on, appends one entry per command through record. An effect lives in the
 * EffectBook from playEffect until it is stopped or finished, and an id missing from the book
 * reads as Finished. The music is a small state machine beside it. Nothing here ends by itself, so
 * finishEffect and finishBackgroundMusic play the part of time passing; SilentAudioEngine calls
 * the first to retire its oldest one-shots.
 */
#include "engine/platform/NullAudioEngine.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// In the order of Kind's enumerators, because toString uses the enumerator as the index: a kind
// added to one list has to go to the same place in the other.
constexpr std::array<const char*, 13> kKindNames = {
    "preloadBackgroundMusic", "playBackgroundMusic", "stopBackgroundMusic", "pauseBackgroundMusic",
    "resumeBackgroundMusic",  "preloadEffect",       "playEffect",          "pauseEffect",
    "resumeEffect",           "stopEffect",          "stopAllEffects",      "pauseAllEffects",
    "resumeAllEffects",
};

}  // namespace

std::string toString(NullAudioEngine::Kind kind) { return kKindNames.at(static_cast<size_t>(kind)); }

void NullAudioEngine::record(Kind kind, const std::string& path, bool loop, unsigned id, float pan) {
    if (keepsLog_) calls_.push_back(Call{kind, path, loop, id, pan});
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
    // Guarded so that pausing a stopped track does not make it resumable.
    if (music_ == Music::Playing) music_ = Music::Paused;
}

void NullAudioEngine::resumeBackgroundMusic() {
    record(Kind::ResumeMusic);
    if (music_ == Music::Paused) music_ = Music::Playing;
}

bool NullAudioEngine::isBackgroundMusicPlaying() { return music_ == Music::Playing; }

// A looping track has no end to reach and stays as it is; a paused one that does not loop is
// stopped too.
void NullAudioEngine::finishBackgroundMusic() {
    if (!musicLoops_) music_ = Music::Stopped;
}

void NullAudioEngine::preloadEffect(const std::string& path) { record(Kind::PreloadEffect, path); }

unsigned NullAudioEngine::playEffect(const std::string& path, bool loop, float pan) {
    unsigned id = effects_.newId();
    // The id is drawn before the entry is made, so that the entry can carry it.
    record(Kind::PlayEffect, path, loop, id, pan);
    effects_.add(id, EffectState::Playing);
    return id;
}

void NullAudioEngine::pauseEffect(unsigned id) {
    record(Kind::PauseEffect, {}, false, id);
    if (EffectState* state = effects_.find(id)) *state = EffectState::Paused;
}

void NullAudioEngine::resumeEffect(unsigned id) {
    record(Kind::ResumeEffect, {}, false, id);
    if (EffectState* state = effects_.find(id)) *state = EffectState::Playing;
}

void NullAudioEngine::stopEffect(unsigned id) {
    record(Kind::StopEffect, {}, false, id);
    effects_.forget(id);
}

AudioEngine::EffectState NullAudioEngine::effectState(unsigned id) {
    const EffectState* state = effects_.find(id);
    return state ? *state : EffectState::Finished;
}

void NullAudioEngine::finishEffect(unsigned id) { effects_.forget(id); }

void NullAudioEngine::stopAllEffects() {
    record(Kind::StopAllEffects);
    effects_.forgetAll();
}

void NullAudioEngine::pauseAllEffects() {
    record(Kind::PauseAllEffects);
    effects_.pauseAll([](unsigned, EffectState& state) {
        if (state != EffectState::Playing) return false;
        state = EffectState::Paused;
        return true;
    });
}

void NullAudioEngine::resumeAllEffects() {
    record(Kind::ResumeAllEffects);
    effects_.resumeAll([](unsigned, EffectState& state) { state = EffectState::Playing; });
}

int NullAudioEngine::count(Kind kind, const std::string& path) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) {
        // An empty path matches the kind alone, calls without a path included.
        return c.kind == kind && (path.empty() || c.path == path);
    }));
}

std::string NullAudioEngine::describe() const {
    std::string out;
    for (const Call& c : calls_) {
        out += toString(c.kind);
        if (!c.path.empty()) out += " " + c.path;
        // The pan is left out of the text; a test that cares about it has to look at calls().
        if (c.kind == Kind::PlayMusic || c.kind == Kind::PlayEffect) out += c.loop ? " loop=1" : " loop=0";
        // Id 0 is never given to an effect, so it marks a call that has none.
        if (c.id) out += " id=" + std::to_string(c.id);
        out += "\n";
    }
    return out;
}

unsigned SilentAudioEngine::playEffect(const std::string& path, bool loop, float pan) {
    const unsigned id = NullAudioEngine::playEffect(path, loop, pan);
    // Looping effects stay out of the queue, so newer sounds do not end them.
    if (loop) return id;
    oneShots_.push_back(id);
    // The 33rd one-shot ends the first. That one may have been stopped already, which does no
    // harm: forgetting an absent id does nothing, and ids are not reused.
    if (oneShots_.size() > kSoundingOneShots) {
        finishEffect(oneShots_.front());
        oneShots_.pop_front();
    }
    return id;
}

}  // namespace engine
