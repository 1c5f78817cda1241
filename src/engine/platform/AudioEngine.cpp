/*
 * Keeps the process-wide audio backend and the path resolver in function-local statics, built on
 * first use. The two are independent, so a resolver set once outlives a change of backend.
 */
#include "engine/platform/AudioEngine.h"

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

// The previous backend is destroyed here, so pointers from earlier getInstance calls must not be
// kept.
AudioEngine* AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    return instanceSlot().install(std::move(engine));
}

void AudioEngine::destroyInstance() { instanceSlot().reset(); }

void AudioEngine::setPathResolver(PathResolver resolver) { resolverSlot() = std::move(resolver); }

std::string AudioEngine::resolvePath(const std::string& path) {
    const auto& resolver = resolverSlot();
    return resolver ? resolver(path) : path;
}

}  // namespace engine
