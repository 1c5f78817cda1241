/*
 * Swaps the stderr descriptor for the duration of a call and puts a saved duplicate back
 * afterwards.
 */
#include "engine/platform/QuietStderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

void withoutLibraryNoise(const std::function<void()>& work) {
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
    work();
    // Flushed before restoring, so leftover buffered noise goes to /dev/null too.
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
}

}  // namespace engine
