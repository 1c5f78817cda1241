/*
 * Reads and writes the player's settings straight through the settings store, so no setting is
 * cached here. The volume setters save the percentage first and then pass it to the audio engine;
 * a language choice is saved as a number and shown through switchLanguage. Only the run's flag and
 * the locale live in memory, so setRunLanguage has to come before applyAtStart to affect the
 * start.
 */
#include "state/GameSettings.h"

#include <algorithm>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "state/Text.h"

namespace {

std::optional<engine::Language> runFlag;
engine::Language localeLanguage = engine::Language::Chinese;

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

// A stored value outside the range is clamped on reading and left as it is in the store: 250 reads
// as 100, -5 as 0.
int percent(const char* key) { return std::clamp(store()->getIntegerForKey(key, 100), 0, 100); }

// The audio engine is given a fraction, so 35 percent arrives as 0.35.
void applyVolume(engine::AudioEngine::Group group, int value) {
    engine::AudioEngine::getInstance()->setGroupVolume(group, static_cast<float>(value) / 100.0f);
}

}  // namespace

int GameSettings::musicVolume() { return percent(kMusicVolumeKey); }

int GameSettings::effectsVolume() { return percent(kEffectsVolumeKey); }

void GameSettings::setMusicVolume(int value) {
    value = std::clamp(value, 0, 100);
    store()->setIntegerForKey(kMusicVolumeKey, value);
    applyVolume(engine::AudioEngine::Group::Music, value);
}

void GameSettings::setEffectsVolume(int value) {
    value = std::clamp(value, 0, 100);
    store()->setIntegerForKey(kEffectsVolumeKey, value);
    applyVolume(engine::AudioEngine::Group::Effects, value);
}

bool GameSettings::reducedFlashing() { return store()->getBoolForKey(kReducedFlashingKey, false); }

void GameSettings::setReducedFlashing(bool on) { store()->setBoolForKey(kReducedFlashingKey, on); }

bool GameSettings::screenShake() { return store()->getBoolForKey(kScreenShakeKey, true); }

void GameSettings::setScreenShake(bool on) { store()->setBoolForKey(kScreenShakeKey, on); }

std::optional<engine::Language> GameSettings::chosenLanguage() {
    switch (store()->getIntegerForKey(kLanguageKey)) {
        case 1:
            return engine::Language::Chinese;
        case 2:
            return engine::Language::English;
        default:
            return std::nullopt;  // never chosen, or a value no build wrote
    }
}

// Any language other than English is saved as 1. The choice shows at once, but a run flag still
// wins at the next applyAtStart.
void GameSettings::chooseLanguage(engine::Language language) {
    store()->setIntegerForKey(kLanguageKey, language == engine::Language::English ? 2 : 1);
    switchLanguage(language);
}

void GameSettings::setRunLanguage(std::optional<engine::Language> flag, engine::Language locale) {
    runFlag = flag;
    localeLanguage = locale;
}

engine::Language GameSettings::startLanguage() {
    if (runFlag) return *runFlag;
    return chosenLanguage().value_or(localeLanguage);
}

void GameSettings::applyAtStart() {
    switchLanguage(startLanguage());
    applyVolume(engine::AudioEngine::Group::Music, musicVolume());
    applyVolume(engine::AudioEngine::Group::Effects, effectsVolume());
}
