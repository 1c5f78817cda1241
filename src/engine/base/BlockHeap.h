#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <vector>

namespace engine {

// Small blocks in whole granules, cut in allocation order from large chunks and kept on one free
// list per size once returned, so that objects born and dying every frame reuse the same storage
// and ask the system heap for nothing. Chunks live as long as the process. Blocks may be returned
// on another thread than the one that took them, hence the lock.
class BlockHeap {
public:
    // granule: the block size unit and alignment (a power of two); largest: the biggest block kept
    // here (larger ones come from the system heap); chunk: the size asked for at a time.
    BlockHeap(std::size_t granule, std::size_t largest, std::size_t chunk, bool hugePages);
    BlockHeap(const BlockHeap&) = delete;
    BlockHeap& operator=(const BlockHeap&) = delete;

    // False where AddressSanitizer must see each object's own allocation: every block then comes
    // from the system heap.
    static constexpr bool pooled();

    void* allocate(std::size_t size);
    void deallocate(void* block, std::size_t size) noexcept;

private:
    struct Free {
        Free* next;
    };
    std::size_t granules(std::size_t size) const { return (size + granule_ - 1) / granule_; }

    const std::size_t granule_, largest_, chunk_;
    const bool hugePages_;
    std::mutex mutex_;
    std::vector<Free*> free_;  // by granule count
    char* cursor_ = nullptr;
    char* end_ = nullptr;
};

constexpr bool BlockHeap::pooled() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

}  // namespace engine
