#pragma once

// Asks the host (engine::HostBridge::kRequestExit: close the game) through the installed host bridge; nothing
// happens when the host cannot be reached.
void sendHostRequest(int code);

// The host's answer. Code 0 ends the director; from another thread the end is
// handed to the rendering thread and takes effect at its next frame. Other
// codes are ignored.
void hostAnswered(int code);
