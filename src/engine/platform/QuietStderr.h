#pragma once

#include <functional>

namespace engine {

// Runs `work` with the process's standard error pointed at /dev/null. The
// sound and display libraries print lines of their own while they probe for
// a device that is not there; the caller says what matters in one line.
void withoutLibraryNoise(const std::function<void()>& work);

}  // namespace engine
