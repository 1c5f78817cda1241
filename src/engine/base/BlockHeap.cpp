/*
 * Serves small blocks from a free list for their size, or else by moving a cursor through the
 * current chunk. Larger requests, and all requests when pooling is off, go to the aligned system
 * operators.
 */
#include "engine/base/BlockHeap.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace engine {

namespace {
#ifdef MADV_HUGEPAGE
constexpr std::size_t kHugePage = std::size_t{2} << 20;
#endif
}  // namespace

// One list per granule count: granule 16 and largest 256 give 17 slots, with slot 0 unused.
BlockHeap::BlockHeap(std::size_t granule, std::size_t largest, std::size_t chunk, bool hugePages)
    : granule_(granule), largest_(largest), chunk_(chunk), hugePages_(hugePages), free_(largest / granule + 1) {}

void* BlockHeap::allocate(std::size_t size) {
    const std::align_val_t alignment{granule_};
    if (!pooled() || size > largest_) return ::operator new(size, alignment);
    // Rounds up: 40 bytes at granule 16 take 3 granules, 48 bytes. A size of 0 takes one.
    const std::size_t count = granules(size ? size : 1);
    std::lock_guard lock(mutex_);
    if (Free* block = free_[count]) {
        free_[count] = block->next;
        return block;
    }
    const std::size_t bytes = count * granule_;
    // Both pointers start null, so the first request also lands here.
    if (static_cast<std::size_t>(end_ - cursor_) < bytes) {
        std::size_t chunkAlignment = granule_ > alignof(std::max_align_t) ? granule_ : alignof(std::max_align_t);
#ifdef MADV_HUGEPAGE
        if (hugePages_) chunkAlignment = kHugePage;  // huge pages only cover whole aligned ones: start on one
#endif
        void* chunk = std::aligned_alloc(chunkAlignment, chunk_);
        if (!chunk) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        if (hugePages_) madvise(chunk, chunk_, MADV_HUGEPAGE);  // a hint: without it the chunk still works
#endif
        cursor_ = static_cast<char*>(chunk);
        end_ = cursor_ + chunk_;
    }
    void* block = cursor_;
    cursor_ += bytes;
    return block;
}

// `size` must be the one given to `allocate`, since it picks the route and the list.
void BlockHeap::deallocate(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!pooled() || size > largest_) {
        ::operator delete(block, std::align_val_t{granule_});
        return;
    }
    const std::size_t count = granules(size ? size : 1);
    std::lock_guard lock(mutex_);
    // The link lives inside the returned block, so the list needs no storage of its own.
    free_[count] = new (block) Free{free_[count]};
}

}  // namespace engine
