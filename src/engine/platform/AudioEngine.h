#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

// Background music (one track at a time) and sound effects addressed by id.
// Paths are resource paths as the game writes them ("audio/effect/fire.wav");
// the installed resolver turns them into files. A sound that cannot be found
// or read is skipped without a word.
class AudioEngine {
public:
    enum class EffectState { Finished, Playing, Paused };
    // Volumes are set per group: the background music, and every sound effect.
    enum class Group { Music, Effects };
    using PathResolver = std::function<std::string(const std::string&)>;

    // The installed backend; the null one until another is installed.
    static AudioEngine* getInstance();
    // Installs a backend (nullptr: back to a fresh null one) and returns it.
    static AudioEngine* setInstance(std::unique_ptr<AudioEngine> engine);
    static void destroyInstance();
    // Maps a resource path to a file path; identity when unset.
    static void setPathResolver(PathResolver resolver);
    static std::string resolvePath(const std::string& path);

    virtual ~AudioEngine() = default;

    virtual void preloadBackgroundMusic(const std::string& path) = 0;
    // Replaces whatever plays and starts the track from its beginning.
    virtual void playBackgroundMusic(const std::string& path, bool loop = false) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    // Continues paused music; with nothing paused it starts nothing.
    virtual void resumeBackgroundMusic() = 0;
    // True while a track is audible: not when paused, stopped or run out.
    virtual bool isBackgroundMusicPlaying() = 0;

    virtual void preloadEffect(const std::string& path) = 0;
    // Returns a fresh id, never 0 and never handed out before, even when the sound is missing.
    // `pan` places the sound from the far left (-1) through the middle (0) to the far right (1).
    virtual unsigned playEffect(const std::string& path, bool loop = false, float pan = 0.0f) = 0;
    // By id: unknown or finished ids are ignored.
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual EffectState effectState(unsigned id) = 0;
    // Stops every effect, looping and paused ones included.
    virtual void stopAllEffects() = 0;
    // Pauses the effects that are playing (going to the background); resumeAllEffects
    // resumes exactly those, leaving alone the ones the game had paused itself.
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;

    // 0 (silent) to 1 (full), clamped; 1 until set. A new volume reaches the music
    // that plays and the effects that sound at once, and every effect started later.
    void setGroupVolume(Group group, float volume);
    float groupVolume(Group group) const { return volumes_[group == Group::Music ? 0 : 1]; }

protected:
    // The backend's part of setGroupVolume: the new value is already in groupVolume().
    virtual void applyGroupVolume(Group) {}

private:
    float volumes_[2] = {1.0f, 1.0f};
};

// The pan of a sound made at x on a field `width` wide: -1 at the left edge, 1 at the right.
float panAcross(float x, float width);

}  // namespace engine
