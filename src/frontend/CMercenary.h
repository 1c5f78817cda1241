#pragma once

#include "engine/base/Geometry.h"
#include "engine/nodes/Layer.h"

namespace engine {
class Event;
class Menu;
class Ref;
class Sprite;
class Touch;
}  // namespace engine
class AI_Gun;

// The mercenary camp, a modal panel over the level map: hire the mercenary,
// take him along or leave him at home, and raise his blood, armour and fire
// from level 0 to 8. A corner preview shows his two guns at work on foot
// soldiers. Writes MERCENARY_IS_BUY, MERCENARY_IS_ZB, the three levels and
// `Coin`, each saved at once; while open, `myGameLayer` is its preview.
class CMercenary : public engine::Layer {
public:
    enum Tag {
        kHire = 37,
        kTakeAlong = 38,
        kLeaveAtHome = 39,
        kBloodAll = 40,
        kBloodOne = 41,
        kArmorAll = 42,
        kArmorOne = 43,
        kFireAll = 44,
        kFireOne = 45,
        kClose = 46,
    };
    enum Stat { kBlood, kArmor, kFire, kStats };
    static constexpr int kTopLevel = 8;
    static constexpr int kHirePrice = 9900;
    static constexpr int kStepPrice = 300;
    static constexpr int kAllAtOncePrice = 2000;

    static CMercenary* create();
    bool init() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    // The Back button.
    bool backTapPoint(engine::Point* at) const override {
        *at = engine::Point{738, 439};
        return true;
    }

    void menu_back(engine::Ref* sender);
    void createUpBlood();
    void createAIGun();
    void createNPC(float dt);
    void update(float dt) override;

    // What the camp shows, for the tests.
    int mainTag() const;
    // The menu of an upgrade button (tags 40 to 45), or nothing once its stat is full.
    engine::Menu* upgradeMenu(int tag) const { return upgrade_[tag - kBloodAll]; }
    engine::Sprite* fullBadge(Stat stat) const { return full_[stat]; }
    int marks(Stat stat) const { return marks_[stat]; }
    engine::Layer* preview() const { return preview_; }
    AI_Gun* previewGun(int n) const { return guns_[n - 1]; }

protected:
    CMercenary() = default;

private:
    engine::Node* pressed_ = nullptr;  // the button being answered, for the notice of short coins
    void setMainButton(int tag);
    void upgrade(Stat stat, bool allAtOnce);
    void removeButtons(Stat stat);
    void showFull(Stat stat, engine::Point at);
    void addMarks(Stat stat, int fromLevel, int toLevel);
    void cleanUpPreview();

    engine::Size size_;
    engine::Menu* main_ = nullptr;
    engine::Menu* upgrade_[2 * kStats] = {};
    engine::Sprite* full_[kStats] = {};
    int levelsShown_[kStats] = {};
    int marks_[kStats] = {};
    engine::Layer* preview_ = nullptr;
    AI_Gun* guns_[2] = {};  // children of the preview
    int killsBefore_ = 0;
    int streakBefore_ = 0;
};
