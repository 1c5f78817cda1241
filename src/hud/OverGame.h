#pragma once

#include "engine/base/Geometry.h"
#include "engine/nodes/Layer.h"

namespace engine {
class Action;
class FiniteTimeAction;
class Event;
class Label;
class Menu;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

class OverBlood;
class OverScore;

// The result screen over a finished battle. Creating it books the battle into the
// saved progress; then a panel slides in and counts the kills row by row.
class OverGame : public engine::Layer {
public:
    enum Kind { kNone = 0, kVictory = 1, kDefeat = 2 };
    enum Tag { kRetry = 20, kContinue = 22 };
    // Tags of the panel's chained actions, in the order they finish.
    enum ActionTag { kSlideDone = 24, kGlowDone = 25, kZoomDone = 26, kFadeDone = 27 };
    static constexpr int kRows = 4;

    static OverGame* create(int kind);
    virtual bool init(int kind);
    using engine::Layer::init;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;

    void menu_back(engine::Ref* sender);

    // Steps of the panel animation.
    void gameWinTile();
    void actionBack(engine::Action* action);
    void gameWinHP();
    void gameTile();
    void gameScore();
    void createScore(float dt);

    int kind() const { return kind_; }
    int rowsShown() const { return rowsShown_; }
    engine::Sprite* title() const { return title_; }
    // The small "Victory" or "Defeat" beside the tally once the title has faded.
    engine::Label* outcome() const { return outcome_; }
    engine::Menu* retryMenu() const { return retryMenu_; }
    engine::Menu* continueMenu() const { return continueMenu_; }
    // The counting number and bar of a kill row, once the row is shown.
    OverScore* rowScore(int row) const;
    OverBlood* rowBar(int row) const;

private:
    void book();
    void bookVictory();
    void bookDefeat();
    void bookNewcomerBonus();
    void bookKills();
    void showRow(int row);
    void runChained(engine::Node* node, engine::FiniteTimeAction* action, int tag);
    engine::Menu* addButton(engine::Node* half, const char* image, int tag, engine::Point position);

    engine::Size visible_;
    int rowsShown_ = 0;
    int kind_ = kNone;
    bool won_ = false;  // GUANKA_SHU then holds the map number
    engine::Sprite* title_ = nullptr;
    engine::Label* outcome_ = nullptr;
    engine::Menu* retryMenu_ = nullptr;
    engine::Menu* continueMenu_ = nullptr;
    OverScore* scores_[kRows] = {};
    OverBlood* bars_[kRows] = {};
};
