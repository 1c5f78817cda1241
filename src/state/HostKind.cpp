/*
 * Holds one process-wide flag, false until setDesktopHost sets it.
 */
#include "state/HostKind.h"

namespace {

bool desktopHost = false;

}  // namespace

void setDesktopHost(bool desktop) { desktopHost = desktop; }

bool isDesktopHost() { return desktopHost; }
