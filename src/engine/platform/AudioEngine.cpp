#include "engine/platform/AudioEngine.h"

#include "engine/platform/NullAudioEngine.h"

namespace engine {

namespace {

std::unique_ptr<AudioEngine>& instanceSlot() {
    static std::unique_ptr<AudioEngine> instance;
    return instance;
}

AudioEngine::PathResolver& resolverSlot() {
    static AudioEngine::PathResolver resolver;
    return resolver;
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    auto& instance = instanceSlot();
    if (!instance) instance = std::make_unique<NullAudioEngine>();
    return instance.get();
}

AudioEngine* AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    auto& instance = instanceSlot();
    instance = engine ? std::move(engine) : std::make_unique<NullAudioEngine>();
    return instance.get();
}

void AudioEngine::destroyInstance() { instanceSlot().reset(); }

void AudioEngine::setPathResolver(PathResolver resolver) { resolverSlot() = std::move(resolver); }

std::string AudioEngine::resolvePath(const std::string& path) {
    const auto& resolver = resolverSlot();
    return resolver ? resolver(path) : path;
}

}  // namespace engine
