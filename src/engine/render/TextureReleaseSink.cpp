/*
 * Passes the ids of released textures to every living sink, each of which stores them until its
 * owner drains it.
 */
#include "engine/render/TextureReleaseSink.h"

#include <algorithm>
#include <utility>

#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

struct SinkRegistry {
    std::mutex mutex;
    std::vector<TextureReleaseSink*> sinks;
};

SinkRegistry& registry() {
    static SinkRegistry instance;
    return instance;
}

}  // namespace

TextureReleaseSink::TextureReleaseSink() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.sinks.push_back(this);
}

TextureReleaseSink::~TextureReleaseSink() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::erase(r.sinks, this);
}

void TextureReleaseSink::push(uint64_t id) {
    std::lock_guard lock(mutex_);
    ids_.push_back(id);
}

std::vector<uint64_t> TextureReleaseSink::drain() {
    std::lock_guard lock(mutex_);
    return std::exchange(ids_, {});
}

// The registry lock is held throughout, so no sink can finish unregistering during the walk. Locks
// are taken registry first, then sink; keep that order.
void announceTextureRelease(uint64_t id) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    for (auto* sink : r.sinks) sink->push(id);
}

}  // namespace engine
