#pragma once

class AppDelegate;

// The host's renderer-start entry, called whenever its rendering surface is
// created. The first call creates the application delegate and runs the game;
// a later one (the surface was lost and made again) reloads the textures and
// tells observers "event_come_to_foreground", and changes nothing else.
void rendererStarted(int width, int height);

// The delegate, once the game has started.
AppDelegate* appDelegate();

// Forgets the delegate so the next renderer start is a first start again.
void resetStartupForTests();
