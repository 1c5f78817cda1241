#pragma once

// Which host runs the game. Each entry point says so once at start-up, and the
// few behaviours that differ by host read it here instead of asking the
// platform: on the desktop, Escape on the pause panel resumes the battle as the
// resume button does (on the phone the back key does nothing there); help
// speaks of the mouse and keys on the desktop and of touch elsewhere; a page
// cannot close itself, so the menu's Exit says that progress is kept.
// Tests and headless runs start as the phone does.
enum class HostKind { Phone, Desktop, Browser };

void setHostKind(HostKind kind);
HostKind hostKind();

// Shorthands for the common questions.
void setDesktopHost(bool desktop);  // Desktop when true, Phone when false
bool isDesktopHost();
bool isBrowserHost();
