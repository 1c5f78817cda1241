#pragma once

#include <unordered_map>
#include <unordered_set>

namespace engine {

// What every audio backend keeps about its effects: fresh ids (never 0, never
// reused), a handle for each effect that may still sound (its state, its mixer
// channel), and which of them a pause-all paused, so that resume-all resumes
// exactly those and leaves alone the ones the game had paused itself.
template <class Handle>
class EffectBook {
public:
    unsigned newId() { return nextId_++; }
    void add(unsigned id, Handle handle) { live_[id] = handle; }
    Handle* find(unsigned id) {
        auto it = live_.find(id);
        return it == live_.end() ? nullptr : &it->second;
    }
    void forget(unsigned id) {
        live_.erase(id);
        pausedByAll_.erase(id);
    }
    void forgetAll() {
        live_.clear();
        pausedByAll_.clear();
    }

    // `pause(id, handle)` pauses the effect if it is playing and says whether it did.
    template <class Pause>
    void pauseAll(Pause pause) {
        for (auto& [id, handle] : live_)
            if (pause(id, handle)) pausedByAll_.insert(id);
    }
    // `resume(id, handle)` runs for each effect the last pause-all paused that is still live.
    template <class Resume>
    void resumeAll(Resume resume) {
        for (unsigned id : pausedByAll_)
            if (Handle* handle = find(id)) resume(id, *handle);
        pausedByAll_.clear();
    }

private:
    unsigned nextId_ = 1;
    std::unordered_map<unsigned, Handle> live_;
    std::unordered_set<unsigned> pausedByAll_;
};

}  // namespace engine
