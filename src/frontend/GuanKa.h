#pragma once

#include <array>

#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Scene.h"
#include "frontend/Select.h"

namespace engine {
class Event;
class MotionStreak;
class ProgressTimer;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

// The campaign map, the hub of the front end: the opened parts of the map, a
// pulsing marker per unlocked level, the shop and mercenary markers, the top
// bar (coins, rank, experience, shop, missions, achievements, back) and, all
// the time, a radar panel with three bouncing bars and a sweep of light.
// Touching a level marker opens that level's card; its start button sets the
// level up and leads on to the battle. Reads unlock_level, Coin, PLAYER_LEVEL,
// GOAL and IS_FIRST_TEACH; writes the item counts it reads from the store,
// IsMainMenu and, through the level set-up, the level's globals.
class GuanKa : public Select {
public:
    enum Tag {
        kBack = 10,
        kShopButton = 11,
        kShopMarker = 13,
        kMercenaryMarker = 14,
        kMissions = 19,
        kAchievements = 22,
    };
    // The action templates, by index.
    enum Template { kSpin = 0, kGrow = 1, kShrink = 2, kPulse = 3 };

    static engine::Scene* scene();
    static GuanKa* create();
    bool init() override;

    // Adds one map marker and its spinning arc at a point; the marker carries the tag.
    void create_menu(engine::Point at, const char* markerImage, const char* arcImage, int tag);
    void init_action();
    void menu_back(engine::Ref* sender);

    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;
    // The markers, which the map's own touch handling presses.
    void addFocusTargets(std::vector<engine::FocusTarget>& out) const override;
    void update(float dt) override;
    // Back to the main menu.
    void keyBackClicked() override;

    // What a player sees, for the tests.
    engine::Array* markers() const { return markers_; }
    engine::Array* arcs() const { return arcs_; }
    engine::Sprite* marker(int tag) const;
    engine::Sprite* openCard() const { return card_; }
    engine::Node* menuOf(int tag) const { return getChildByTag(tag); }
    engine::Sprite* sweep() const { return sweep_; }
    engine::MotionStreak* streak() const { return streak_; }
    engine::ProgressTimer* radarBar(int i) const { return radar_[i].bar; }
    float radarValue(int i) const { return radar_[i].value; }
    float radarSpeed(int i) const { return radar_[i].speed; }

    static constexpr float kSelectedScale = 1.2f;
    static constexpr float kRestingScale = 0.75f;
    static constexpr float kSweepStep = 5.0f;
    static constexpr float kSweepRestart = -700.0f;

protected:
    GuanKa() = default;

private:
    struct Radar {
        engine::ProgressTimer* bar = nullptr;  // child
        float value = 0;
        float speed = 0;
    };

    void addTopBar();
    void addMarkers();
    void addSweep();
    void addRadar();
    void addStreak();
    void runTemplate(engine::Node* node, Template which);
    void select(engine::Node* marker, engine::Node* arc);
    void deselect(engine::Node* marker, engine::Node* arc);
    void startPulse(engine::Node* node);
    void openLevelCard(int level);
    void closeCard();
    void startLevel(int level);
    void moveSweep();
    void moveRadar();

    // Screens other parts of the game open from here.
    void openShop();
    void openMercenary();
    void openMissions();
    void openAchievements();
    void openFirstLesson();
    // The briefing before levels 2 to 9, which goes on to the loading screen.
    void openBriefing(int level);

    engine::RefPtr<engine::Array> markers_;
    engine::RefPtr<engine::Array> arcs_;
    engine::RefPtr<engine::Array> actions_;
    engine::Sprite* card_ = nullptr;  // child
    engine::Sprite* sweep_ = nullptr;
    engine::MotionStreak* streak_ = nullptr;  // child
    std::array<Radar, 3> radar_{};
};
