#pragma once

// Whether the game runs in a desktop window rather than on a phone. On the
// desktop, Escape on the pause panel resumes the battle as the resume button
// does; on the phone the back key does nothing there. Set once by the desktop
// entry point.
void setDesktopHost(bool desktop);
bool isDesktopHost();
