#pragma once

// What changes when the game runs in a desktop window rather than on a phone.

// setDesktopHost / isDesktopHost live with the shared state, where the pause
// panel reads them.
#include "state/HostKind.h"

class Game_Layer;

// The battle layer of the running scene, or nullptr outside a battle.
Game_Layer* runningBattle();

// The battle being played, if any, opens its pause panel as its back key
// would (nothing while a panel is open or the battle is decided).
void pauseRunningBattle();

// The life-cycle hooks of a desktop window: an unfocused or hidden window
// pauses the battle; a hidden one also stops the animation, the music and the
// looping effects until it is shown again.
void installDesktopLifecycle();
