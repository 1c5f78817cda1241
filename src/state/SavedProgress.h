#pragma once

// The loading of the saved progress that every build of the main menu runs:
// creates the shared object lists on the first call only, then reads every
// saved key into its global. Returns true when the lists were created now.
bool loadSavedProgress();
