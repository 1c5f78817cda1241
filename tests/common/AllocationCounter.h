#pragma once

#include <cstdint>

// Counts the heap allocations made through operator new (every form) by the
// calling thread. Linked into the test and benchmark programs, which replace
// the global operator new with a counting one; where a sanitizer keeps its
// own operator new the count stays 0 and available() says so.
class AllocationCounter {
public:
    static bool available();
    // This thread's allocations so far.
    static uint64_t count();
    // While on, each allocation of this thread also prints its call stack to standard error
    // (glibc only): where a frame that should allocate nothing does.
    static void trace(bool on);
};
