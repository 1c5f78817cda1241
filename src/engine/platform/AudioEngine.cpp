/*
 * Keeps one audio backend and one path resolver for the whole program, and does the volume and pan
 * arithmetic. Both live in function-local statics built on first use, so start-up order does not
 * matter. Installing or destroying a backend deletes the previous one, and pointers to it dangle.
 */
#include "engine/platform/AudioEngine.h"

#include <algorithm>

#include "engine/platform/BackendSlot.h"
#include "engine/platform/NullAudioEngine.h"

namespace engine {

namespace {

BackendSlot<AudioEngine, SilentAudioEngine>& instanceSlot() {
    static BackendSlot<AudioEngine, SilentAudioEngine> slot;
    return slot;
}

AudioEngine::PathResolver& resolverSlot() {
    static AudioEngine::PathResolver resolver;
    return resolver;
}

}  // namespace

AudioEngine* AudioEngine::getInstance() { return instanceSlot().get(); }

// Group volumes belong to the engine object and are not carried over to the new one.
AudioEngine* AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    return instanceSlot().install(std::move(engine));
}

void AudioEngine::destroyInstance() { instanceSlot().reset(); }

void AudioEngine::setPathResolver(PathResolver resolver) { resolverSlot() = std::move(resolver); }

std::string AudioEngine::resolvePath(const std::string& path) {
    const auto& resolver = resolverSlot();
    return resolver ? resolver(path) : path;
}

void AudioEngine::setGroupVolume(Group group, float volume) {
    // NaN counts as silence rather than reaching a mixer as garbage.
    const float clamped = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
    volumes_[group == Group::Music ? 0 : 1] = clamped;
    applyGroupVolume(group);
}

float panAcross(float x, float width) {
    // Negated so that a NaN width also gives the middle.
    if (!(width > 0.0f)) return 0.0f;
    // With width 800, x = 200 gives -0.5; x = 1000 gives 1.5, cut to 1.
    const float pan = 2.0f * x / width - 1.0f;
    return pan > 0.0f ? std::min(pan, 1.0f) : std::max(pan, -1.0f);
}

}  // namespace engine
