#pragma once

#include <iosfwd>
#include <string>

// One battle played headless by the autoplay bot, for a machine without a
// display: a line of progress every few game seconds, the result, and a
// picture of the last frame. Level 1 is the lessons, which wait for the
// player; the first battle is level 2. Returns the exit code (0 once the battle is
// decided and the picture is written).
int runDemonstration(std::ostream& out, const std::string& screenshot, int level = 2);
