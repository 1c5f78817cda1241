/*
 * Pins down the audio interface through the backends that make no sound: volumes, pan, effect ids,
 * the rules of pausing and resuming, and the text log of calls. `finishBackgroundMusic` lets a
 * test bring a track to its end without waiting for one. The tests of the shared instance begin
 * and end with `destroyInstance`, because that instance belongs to the whole process and would
 * otherwise carry over into the next test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/NullAudioEngine.h"

using engine::AudioEngine;
using engine::NullAudioEngine;
using State = AudioEngine::EffectState;
using Kind = NullAudioEngine::Kind;

namespace {

TEST(AudioEngineInstance, DefaultsToTheNullBackendAndCanBeReplaced) {
    AudioEngine::destroyInstance();
    EXPECT_NE(dynamic_cast<NullAudioEngine*>(AudioEngine::getInstance()), nullptr);
    auto* installed = AudioEngine::setInstance(std::make_unique<NullAudioEngine>());
    EXPECT_EQ(AudioEngine::getInstance(), installed);
    installed->playEffect("a.wav");
    auto* fresh = AudioEngine::setInstance(nullptr);
    EXPECT_NE(dynamic_cast<NullAudioEngine*>(fresh), nullptr);
    EXPECT_TRUE(static_cast<NullAudioEngine*>(fresh)->calls().empty());
    AudioEngine::destroyInstance();
}

TEST(NullAudioEngine, KeepsEachGroupsVolumeClampedAndEachEffectsPan) {
    using Group = AudioEngine::Group;
    NullAudioEngine audio;
    EXPECT_EQ(audio.groupVolume(Group::Music), 1.0f);
    EXPECT_EQ(audio.groupVolume(Group::Effects), 1.0f);
    audio.setGroupVolume(Group::Music, 0.4f);
    EXPECT_EQ(audio.groupVolume(Group::Music), 0.4f);
    EXPECT_EQ(audio.groupVolume(Group::Effects), 1.0f) << "the groups are apart";
    // Each pair is the volume set and the volume kept. NaN needs care in the clamp, as it fails
    // every ordered comparison and can slip through a plain range test; here it ends as silence.
    for (auto [set, kept] : {std::pair{-0.5f, 0.0f}, {1.5f, 1.0f}, {std::nanf(""), 0.0f}, {0.7f, 0.7f}}) {
        audio.setGroupVolume(Group::Effects, set);
        EXPECT_EQ(audio.groupVolume(Group::Effects), kept) << set;
    }
    audio.playEffect("left.wav", false, -0.75f);
    EXPECT_EQ(audio.calls().back().pan, -0.75f);
    // Across an 800-wide field: the edges and the middle.
    EXPECT_EQ(engine::panAcross(0, 800), -1.0f);
    // The pan is linear, 2 * x / width - 1: 400 of 800 gives 0, and 900 would give 1.25 but is
    // held at 1. A width of 0 yields the centre instead of a division by zero.
    EXPECT_EQ(engine::panAcross(400, 800), 0.0f);
    EXPECT_EQ(engine::panAcross(900, 800), 1.0f);
    EXPECT_EQ(engine::panAcross(100, 0), 0.0f);
}

TEST(NullAudioEngine, MusicPausesResumesAndNeverStartsFromAResume) {
    NullAudioEngine audio;
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "resume with nothing paused starts nothing";

    audio.playBackgroundMusic("audio/bgMusic/menu.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    audio.playBackgroundMusic("audio/bgMusic/gameWin.ogg", false);
    EXPECT_EQ(audio.musicPath(), "audio/bgMusic/gameWin.ogg");
    EXPECT_FALSE(audio.musicLoops());
    audio.finishBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "a track played once runs out";

    // Playing again first gives the resume a track it could wrongly revive; a stop has to drop the
    // track, not just hold it.
    audio.playBackgroundMusic("audio/bgMusic/menu.mp3", true);
    audio.stopBackgroundMusic();
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "a stopped track is not paused";
}

TEST(NullAudioEngine, EffectIdsAreFreshAndStaleIdsAreIgnored) {
    NullAudioEngine audio;
    std::set<unsigned> seen;
    for (int i = 0; i < 50; ++i) {
        unsigned id = audio.playEffect("audio/effect/fire.wav");
        EXPECT_NE(id, 0u);
        EXPECT_TRUE(seen.insert(id).second) << "id " << id << " handed out twice";
        // Every second effect is stopped right away, so an engine that handed freed ids out again
        // would be caught by the set.
        if (i % 2) audio.stopEffect(id);
    }
    unsigned stopped = audio.playEffect("audio/effect/bomb.mp3");
    audio.stopEffect(stopped);
    // One id is used up, one was never handed out, and 0 is never an id. Callers may hold on to
    // old ids, so pausing or resuming any of these has to do nothing.
    for (unsigned stale : {stopped, 0xFFFFFFFFu, 0u}) {
        audio.resumeEffect(stale);
        audio.pauseEffect(stale);
        EXPECT_EQ(audio.effectState(stale), State::Finished);
    }
}

TEST(NullAudioEngine, StopAllStopsLoopingAndPausedEffects) {
    NullAudioEngine audio;
    unsigned loop = audio.playEffect("audio/effect/dazhao1bomb.ogg", true);
    unsigned paused = audio.playEffect("audio/effect/HBWarning.ogg");
    audio.pauseEffect(paused);
    EXPECT_EQ(audio.effectState(paused), State::Paused);
    audio.stopAllEffects();
    EXPECT_EQ(audio.effectState(loop), State::Finished);
    audio.resumeEffect(paused);
    EXPECT_EQ(audio.effectState(paused), State::Finished);
}

TEST(NullAudioEngine, BackgroundPausesPlayingEffectsAndForegroundResumesExactlyThose) {
    NullAudioEngine audio;
    unsigned playing = audio.playEffect("audio/effect/dazhao1bomb.ogg", true);
    unsigned pausedByGame = audio.playEffect("audio/effect/dazhao1.ogg");
    audio.pauseEffect(pausedByGame);
    // The third of three cases: one effect sounding, one already paused by the game, and this one,
    // stopped while everything is paused. The engine has to remember which effects it paused
    // itself and must not revive one that was stopped since.
    unsigned stoppedInBackground = audio.playEffect("audio/effect/fire.wav");

    audio.pauseAllEffects();
    EXPECT_EQ(audio.effectState(playing), State::Paused);
    EXPECT_EQ(audio.effectState(stoppedInBackground), State::Paused);
    audio.stopEffect(stoppedInBackground);
    audio.resumeAllEffects();

    EXPECT_EQ(audio.effectState(playing), State::Playing);
    EXPECT_EQ(audio.effectState(pausedByGame), State::Paused) << "the game paused it; it stays paused";
    EXPECT_EQ(audio.effectState(stoppedInBackground), State::Finished);

    audio.resumeAllEffects();  // a second foreground resumes nothing more
    EXPECT_EQ(audio.effectState(pausedByGame), State::Paused);
}

TEST(NullAudioEngine, LogNamesEveryCallWithPathLoopAndId) {
    NullAudioEngine audio;
    audio.preloadEffect("audio/effect/button.mp3");
    audio.playBackgroundMusic("audio/bgMusic/menu.mp3", true);
    unsigned id = audio.playEffect("audio/effect/button.mp3");
    audio.pauseEffect(id);
    audio.stopAllEffects();
    // The log is compared as one string, so the order of calls, the spacing and the field names
    // are all fixed here. A reader of the log can match a pause to its play by the id.
    EXPECT_EQ(audio.describe(),
              "preloadEffect audio/effect/button.mp3\n"
              "playBackgroundMusic audio/bgMusic/menu.mp3 loop=1\n"
              "playEffect audio/effect/button.mp3 loop=0 id=" +
                  std::to_string(id) +
                  "\n"
                  "pauseEffect id=" +
                  std::to_string(id) +
                  "\n"
                  "stopAllEffects\n");
    EXPECT_EQ(audio.count(Kind::PlayEffect, "audio/effect/button.mp3"), 1);
    EXPECT_EQ(audio.count(Kind::PlayEffect, "audio/effect/fire.wav"), 0);
    EXPECT_EQ(audio.calls().at(2),
              (NullAudioEngine::Call{Kind::PlayEffect, "audio/effect/button.mp3", false, id}));
}

}  // namespace

TEST(SilentAudioEngine, StandsInByDefaultAndKeepsNothingThatGrowsWithPlay) {
    AudioEngine::destroyInstance();
    // The first test casts this same default to NullAudioEngine, so the silent engine is one of
    // those as well, though it keeps no log.
    auto* silent = dynamic_cast<engine::SilentAudioEngine*>(AudioEngine::getInstance());
    ASSERT_NE(silent, nullptr) << "the stand-in for a missing or muted device";
    // Started before the 5000 one-shots, so a loop has to be tracked apart from them or the later
    // sounds would push it out.
    const unsigned loop = silent->playEffect("audio/effect/dazhao1bomb.ogg", true);
    std::vector<unsigned> shots;
    for (int i = 0; i < 5000; ++i) shots.push_back(silent->playEffect("audio/effect/fire.wav"));
    EXPECT_TRUE(silent->calls().empty()) << "no log";
    EXPECT_EQ(silent->effectState(loop), State::Playing) << "a loop sounds until stopped";
    EXPECT_EQ(silent->effectState(shots.front()), State::Finished) << "an old one-shot has run out";
    const size_t sounding = static_cast<size_t>(std::count_if(
        shots.begin(), shots.end(), [&](unsigned id) { return silent->effectState(id) == State::Playing; }));
    // Only the newest kSoundingOneShots one-shots read as playing and older ones as finished, so
    // the engine need not remember every shot of a long game.
    EXPECT_EQ(sounding, engine::SilentAudioEngine::kSoundingOneShots);
    EXPECT_EQ(silent->effectState(shots.back()), State::Playing);
    AudioEngine::destroyInstance();
}
