/*
 * Returns the build's version string, or "0" when KORDO_VERSION is undefined.
 */
#include "state/Version.h"

#ifndef KORDO_VERSION
#define KORDO_VERSION "0"
#endif

const char* gameVersion() { return KORDO_VERSION; }
