#pragma once

#include <optional>

#include "engine/resources/StringTable.h"

// The player's settings, kept in the settings store under keys of their own and
// read from it whenever they are asked, so a change holds from the next frame
// on and at every later start. The sound switch ("isMusicPlay", MUSIC_IS_PLAY)
// stays the master mute; the volumes are what plays while it is on.
class GameSettings {
public:
    static constexpr const char* kMusicVolumeKey = "musicVolume";      // int, percent, default 100
    static constexpr const char* kEffectsVolumeKey = "effectsVolume";  // int, percent, default 100
    static constexpr const char* kLanguageKey = "language";            // int: 0 not chosen, 1 Chinese, 2 English
    static constexpr const char* kReducedFlashingKey = "reducedFlashing";  // bool, default off
    static constexpr const char* kScreenShakeKey = "screenShake";          // bool, default on
    static constexpr int kVolumeStep = 10;

    static int musicVolume();
    static int effectsVolume();
    // 0 to 100 (clamped), saved, and handed to the audio engine at once.
    static void setMusicVolume(int percent);
    static void setEffectsVolume(int percent);

    static bool reducedFlashing();
    static void setReducedFlashing(bool on);
    static bool screenShake();
    static void setScreenShake(bool on);

    // The player's own choice, once made.
    static std::optional<engine::Language> chosenLanguage();
    // Saves the choice and switches the texts and worded pictures at once.
    static void chooseLanguage(engine::Language language);

    // Said once by the entry point: the language the run was told (--lang), if
    // any, and the locale's. Until then: none, and Chinese.
    static void setRunLanguage(std::optional<engine::Language> flag, engine::Language locale);
    // The language a start shows: the run's flag wins, then the player's saved
    // choice, then the locale's.
    static engine::Language startLanguage();

    // At every start of the game: that language, and the saved volumes handed
    // to the audio engine.
    static void applyAtStart();
};
