#pragma once

// The game's version, as the build names it (the project's version), for About and --version.
const char* gameVersion();
