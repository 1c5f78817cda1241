/*
 * Plays the result screen as a chain of actions after booking the battle. Each chained action
 * carries a tag, and actionBack picks the next step from the tag of the action that ended: the
 * panel slides in, a glow fades in, the title zooms and fades out, then the tally starts and a
 * timer adds its further rows. The buttons come with the panel, so menu_back can run before the
 * chain has finished.
 */
#include "hud/OverGame.h"

#include "engine/actions/Actions.h"
#include "engine/base/Array.h"
#include "engine/base/CreateWith.h"
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/AudioEngine.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "hud/GoalShow.h"
#include "hud/OverBlood.h"
#include "hud/OverScore.h"
#include "hud/RankScore.h"
#include "hud/TeachLayer.h"
#include "state/LevelTable.h"
#include "state/Text.h"
#include "state/Navigation.h"
#include "state/add_sprite.h"
#include "state/create_scale_item.h"
#include "state/globals.h"

namespace {

constexpr int kTouchPriority = -128;
constexpr int kPanelZ = 100;
// The title stands where the two panel halves meet, so it has to be drawn above them.
constexpr int kTitleZ = 101;
// The debriefing after a victory: its kind is the map number plus this.
constexpr int kDebriefingOffset = 13;
constexpr int kDebriefingZ = 5000;
constexpr engine::Point kOutcomeAt = {160, 166};  // under the tally's plaque, left of the rank badge
constexpr float kOutcomeSize = 22.0f;

// The counter is held by address because the table is constant; showRow reads its value when the
// row appears.
struct KillRow {
    const char* icon;
    int* count;
    engine::Point iconAt;
    engine::Point tileAt;
    engine::Point scoreAt;
    engine::Point barAt;
};
constexpr KillRow kKillRows[OverGame::kRows] = {
    {"UI/killP.png", &K_bubing, {264, 250}, {388, 250}, {310, 250}, {388, 250}},
    {"UI/killZ.png", &K_cheliang, {501, 250}, {630, 250}, {550, 250}, {630, 250}},
    {"UI/killT.png", &K_tank, {262, 218}, {388, 218}, {310, 218}, {388, 218}},
    {"UI/killA.png", &K_airplane, {501, 218}, {630, 218}, {550, 218}, {630, 218}},
};

}  // namespace

OverGame* OverGame::create(int kind) {
    return engine::createWith(
        new OverGame(), [](OverGame* object, auto... with) { return object->init(with...); }, kind);
}

bool OverGame::init(int kind) {
    if (!engine::Layer::init()) return false;
    setTouchMode(kTouchPriority, true);
    setTouchEnabled(true);
    visible_ = engine::Director::getInstance()->getVisibleSize();
    if (someObject) someObject->removeAllObjects();
    addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 155}, visible_.width, visible_.height));
    rowsShown_ = 0;
    // book branches on kind_, so it is set first. book in turn settles won_, the rank and the
    // goal, which the later steps draw.
    kind_ = kind;
    book();
    gameWinTile();
    return true;
}

// Claims every touch so that nothing of the battle under the screen reacts.
bool OverGame::touchBegan(engine::Touch*, engine::Event*) { return true; }

// Null for a row out of range, and for one not shown yet because the array starts out empty.
OverScore* OverGame::rowScore(int row) const { return row >= 0 && row < kRows ? scores_[row] : nullptr; }
OverBlood* OverGame::rowBar(int row) const { return row >= 0 && row < kRows ? bars_[row] : nullptr; }

// Runs the action, then hands that same action to actionBack. The tag therefore sits on the inner
// action and not on the Sequence around it.
void OverGame::runChained(engine::Node* node, engine::FiniteTimeAction* action, int tag) {
    action->setTag(tag);
    node->runAction(
        engine::Sequence::create({action, engine::CallFuncO::create(this, &OverGame::actionBack, action)}));
}

// The button becomes a child of a panel half, so it slides in with it and its position is in that
// half's coordinates. Returns null when the item could not be made.
engine::Menu* OverGame::addButton(engine::Node* half, const char* image, int tag, engine::Point position) {
    engine::MenuItem* item = create_scale_item(image, this, &OverGame::menu_back);
    if (!item) return nullptr;
    item->setTag(tag);
    auto* menu = engine::Menu::create(item, nullptr);
    menu->setPosition(position);
    half->addChild(menu);
    return menu;
}

void OverGame::gameWinTile() {
    const float w = visible_.width;
    const float h = visible_.height;
    const engine::Point centre(w / 2, h / 2);

    auto* right = engine::Sprite::create("UI/winTile.png");
    auto* left = engine::Sprite::create("UI/winTile.png");
    if (!right || !left) return;
    // Each half is anchored on its inner edge. On a screen 800 wide the right one moves from x =
    // 800 to 400 and the mirrored left one from 0 to 400, so they meet in the middle.
    right->setAnchorPoint(engine::Point(0, 0.5f));
    right->setPosition(w, h / 2);
    addChild(right, kPanelZ);
    right->runAction(engine::EaseBackOut::create(engine::MoveTo::create(0.7f, centre)));

    left->setFlipX(true);
    left->setAnchorPoint(engine::Point(1, 0.5f));
    left->setPosition(0, h / 2);
    addChild(left, kPanelZ);
    // Only this half is chained. Both slides take 0.7 seconds, and chaining the other as well
    // would run gameWinHP twice.
    runChained(left, engine::EaseBackOut::create(engine::MoveTo::create(0.7f, centre)), kSlideDone);

    retryMenu_ =
        addButton(left, "UI/G_Restart.png", kRetry, engine::Point(40, left->getContentSize().height / 2));
    continueMenu_ =
        addButton(right, "UI/Rmain.png", kContinue, engine::Point(360, right->getContentSize().height / 2));
}

void OverGame::actionBack(engine::Action* action) {
    switch (action->getTag()) {
        case kSlideDone:
            gameWinHP();
            break;
        case kGlowDone:
            gameTile();
            break;
        case kZoomDone:
            if (title_) runChained(title_, engine::FadeOut::create(3.0f), kFadeDone);
            break;
        case kFadeDone:
            gameScore();
            break;
        default:
            break;
    }
}

void OverGame::gameWinHP() {
    const engine::Point centre(visible_.width / 2, visible_.height / 2);
    // The glow alone carries the chain on to gameTile; the badge, bar and plaque below are added
    // without waiting for it.
    if (auto* glow = addSprite(this, "UI/lighting.png", centre)) {
        glow->setOpacity(0);
        runChained(glow, engine::FadeIn::create(1.0f), kGlowDone);
    }
    // The booking has already run, so the badge and the experience bar show the rank and goal it
    // left behind.
    if (auto* badge = RankScore::create(PLAYER_LEVEL, 1)) {
        badge->setPosition(332, 166);
        addChild(badge, 0);
    }
    if (auto* goal = GoalShow::create(2)) {
        goal->setPosition(474, 166);
        addChild(goal, 0);
    }
    addSprite(this, "UI/killTile.png", engine::Point(474, 166));
}

void OverGame::gameTile() {
    const char* image = won_ ? "UI/tileWin.png" : "UI/tileLose.png";
    // Kept in title_ because the kZoomDone step fades out this same sprite.
    title_ = addSprite(this, image, engine::Point(visible_.width / 2, visible_.height / 2), kTitleZ);
    if (!title_) return;
    title_->setOpacity(155);
    title_->setScale(3);
    runChained(title_, engine::ScaleTo::create(0.5f, 1.0f), kZoomDone);
}

void OverGame::gameScore() {
    // The title has faded: the outcome stays readable in words under the tally's plaque.
    if ((outcome_ = engine::Label::create(tr(won_ ? "result.victory" : "result.defeat"), "", kOutcomeSize))) {
        outcome_->setColor(won_ ? engine::Color3B{255, 221, 110} : engine::Color3B{255, 120, 100});
        outcome_->setPosition(kOutcomeAt);
        // A dark plate under the words, so the rays behind never wash them out.
        const engine::Size words = outcome_->getContentSize();
        // The plate is a child at z -1, which draws it behind the words. Words of 80 by 24 get a
        // plate of 96 by 28, and the offset of -8, -2 spreads the surplus evenly on all sides.
        auto* plate = engine::LayerColor::create(engine::Color4B{0, 0, 0, 150}, words.width + 16, words.height + 4);
        plate->setPosition(-8, -2);
        outcome_->addChild(plate, -1);
        addChild(outcome_, kTitleZ);
    }
    showRow(rowsShown_);
    // rowsShown_ is the index of the latest row, so 0 means the first row is already up and the
    // timer only has to add the rest.
    if (rowsShown_ == 0) schedule(&OverGame::createScore, 1.0f);
}

void OverGame::createScore(float) {
    ++rowsShown_;
    showRow(rowsShown_);
    // The ticks take rowsShown_ through 1, 2 and 3. Row 3 is the last of the four, so the timer
    // stops there; a different kRows needs a different limit here.
    if (rowsShown_ > 2) unschedule(&OverGame::createScore);
}

void OverGame::showRow(int row) {
    if (row < 0 || row >= kRows) return;
    const KillRow& layout = kKillRows[row];
    addSprite(this, "UI/killEnemy.png", engine::Point(160, visible_.height / 2));
    addSprite(this, layout.icon, layout.iconAt);
    addSprite(this, "UI/killTile.png", layout.tileAt);
    if ((scores_[row] = OverScore::create(*layout.count))) {
        scores_[row]->setPosition(layout.scoreAt);
        addChild(scores_[row], 0);
    }
    // The bar shows this kind's share of All_Kill: 5 kills of 20 fill it to 25 percent.
    if ((bars_[row] = OverBlood::create(All_Kill, *layout.count, 0))) {
        bars_[row]->setPosition(layout.barAt);
        addChild(bars_[row], 0);
    }
}

void OverGame::menu_back(engine::Ref* sender) {
    if (MUSIC_IS_PLAY != 0) engine::AudioEngine::getInstance()->playEffect("audio/effect/button.mp3");
    switch (static_cast<engine::Node*>(sender)->getTag()) {
        // After a defeat GUANKA_SHU has not been converted yet. The test uses won_ because
        // kContinue resets kind_ to kNone.
        case kRetry: {
            // After a victory the booking already turned GUANKA_SHU into the map number.
            const int map = won_ ? GUANKA_SHU : convertLevelNumber(GUANKA_SHU);
            IsMainMenu = false;
            init_game_for_map(map);
            goToLoadingScreen();
            break;
        }
        case kContinue:
            IsMainMenu = true;
            // An earlier press has already set kind_ to kNone, so a repeated one neither opens a
            // second debriefing nor starts loading again.
            if (kind_ == kNone) break;
            if (kind_ == kVictory) {
                // The debriefing (by the map number) leads on to the level map.
                kind_ = kNone;
                // Map 3 asks for kind 16. If no layer is created, control falls through to the
                // loading screen, as after a defeat.
                if (TeachLayer* debriefing = TeachLayer::create(GUANKA_SHU + kDebriefingOffset)) {
                    addChild(debriefing, kDebriefingZ);
                    break;
                }
            }
            kind_ = kNone;
            goToLoadingScreen();
            break;
        default:
            break;
    }
}
