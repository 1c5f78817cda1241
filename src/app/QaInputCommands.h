#pragma once

// The console commands of the pointer, the keyboard and the controller:
// hovers and wheels as the window gives them, and keys and controller
// buttons played through the desktop host's own controls (KeyPadControls),
// which turn them into the touches the game takes.
void addInputCommands();
