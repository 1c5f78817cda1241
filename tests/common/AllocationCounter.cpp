/*
 * Replaces the global operator new and delete with versions built on malloc and free that count
 * allocations per thread. The forms of new go through allocate or allocateAligned, and both call
 * noteAllocation before they ask for memory, so a request that then fails is counted too. Under
 * AddressSanitizer the replacements are compiled out and the count stays 0.
 */
#include "common/AllocationCounter.h"

#include <cstdlib>
#include <new>

#if defined(__GLIBC__)
#include <execinfo.h>
#endif

// AddressSanitizer checks new against delete with its own operator new: leave it in place there.
#if defined(__SANITIZE_ADDRESS__)
#define KORDO_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORDO_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef KORDO_COUNT_ALLOCATIONS
// Also reached when the compiler has __has_feature but the address sanitizer is off.
#define KORDO_COUNT_ALLOCATIONS 1
#endif

namespace {

// Thread-local, so counting needs no lock and other threads' work never shows in a reading.
thread_local uint64_t allocations = 0;
thread_local bool tracing = false;

}  // namespace

bool AllocationCounter::available() { return KORDO_COUNT_ALLOCATIONS != 0; }
uint64_t AllocationCounter::count() { return allocations; }
void AllocationCounter::trace(bool on) { tracing = on; }

#if KORDO_COUNT_ALLOCATIONS

namespace {

void noteAllocation() {
    ++allocations;
#if defined(__GLIBC__)
    if (!tracing) return;
    // Cleared first, because an allocation made through operator new during the trace would
    // otherwise start a trace of its own, and so on without end.
    tracing = false;  // backtrace() may allocate once, the first time
    void* frames[24];
    const int depth = backtrace(frames, 24);
    // Writes straight to the descriptor, where backtrace_symbols() would allocate its result.
    backtrace_symbols_fd(frames, depth, 2);
    tracing = true;
#endif
}

// Retries for as long as a new handler is installed, so the handler has to free memory, change the
// handler or throw; one that just returns keeps this looping.
void* allocate(std::size_t size) {
    noteAllocation();
    for (;;) {
        // malloc(0) may return null, which would look like exhausted memory, so an empty request
        // asks for one byte.
        if (void* block = std::malloc(size ? size : 1)) return block;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    noteAllocation();
    const std::size_t align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a multiple of the alignment: 70 bytes at 32 become 101 / 32 * 32 = 96. A
    // size of 0 stays 0 and is replaced by one whole alignment unit below.
    const std::size_t rounded = (size + align - 1) / align * align;
    for (;;) {
        if (void* block = std::aligned_alloc(align, rounded ? rounded : align)) return block;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // An exception leaving a noexcept function ends the program, so bad_alloc, or whatever a new
    // handler throws, becomes null here.
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return allocateAligned(size, alignment);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return allocateAligned(size, alignment);
    } catch (...) {
        return nullptr;
    }
}

// Blocks from malloc and aligned_alloc both go back through free, so the deletes can ignore size
// and alignment; free also accepts null, as delete must.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }

#endif
