/*
 * Keeps the host in one variable that starts as Phone; the last setter wins, so
 * setDesktopHost(false) also turns Browser into Phone.
 */
#include "state/HostKind.h"

namespace {

HostKind currentHost = HostKind::Phone;

}  // namespace

void setHostKind(HostKind kind) { currentHost = kind; }

HostKind hostKind() { return currentHost; }

void setDesktopHost(bool desktop) { currentHost = desktop ? HostKind::Desktop : HostKind::Phone; }

bool isDesktopHost() { return currentHost == HostKind::Desktop; }

bool isBrowserHost() { return currentHost == HostKind::Browser; }
