#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

// Collects the ids of textures released since the last drain. A backend owns
// one; releases may come from any thread (the loader thread frees failures).
class TextureReleaseSink {
public:
    TextureReleaseSink();
    ~TextureReleaseSink();
    TextureReleaseSink(const TextureReleaseSink&) = delete;
    TextureReleaseSink& operator=(const TextureReleaseSink&) = delete;

    void push(uint64_t id);
    std::vector<uint64_t> drain();

private:
    std::mutex mutex_;
    std::vector<uint64_t> ids_;
};

}  // namespace engine
