/*
 * Builds the campaign map and routes the player's touches to levels, shop, camp and panels. After
 * init() has laid out the pictures and markers, update() moves the radar and the sweep by a fixed
 * step per call. A marker and its arc share one index in two parallel arrays, and the marker's tag
 * decides what a tap opens. Which marker is selected is kept in no field but read back from its
 * scale. A level tap opens a card, whose start button returns through menu_back() to startLevel().
 */
#include "frontend/GuanKa.h"

#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/nodes/MotionStreak.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/resources/TextureCache.h"
#include "engine/ui/Menu.h"
#include "frontend/Achievement.h"
#include "frontend/CMercenary.h"
#include "frontend/Menu.h"
#include "frontend/Mission.h"
#include "frontend/Shop.h"
#include "frontend/TexturnLoad.h"
#include "hud/FenShu.h"
#include "hud/GoalShow.h"
#include "hud/RankScore.h"
#include "hud/TeachLayer.h"
#include "state/LevelTable.h"
#include "state/SavedIndex.h"
#include "state/SavedState.h"
#include "state/add_sprite.h"
#include "state/create_scale_item.h"
#include "state/globals.h"

namespace {

using engine::Point;

// Where each opened part of the map lies, and each level's marker (given from
// the top edge) and card, by map number.
constexpr Point kMapParts[kLevelCount] = {{215, 250}, {300, 189}, {256, 107}, {426, 350}, {397, 192},
                                          {487, 140}, {577, 233}, {614, 125}, {691, 278}};
constexpr Point kMarkersFromTop[kLevelCount] = {{210, 195}, {299, 320}, {255, 400}, {423, 105}, {390, 255},
                                                {480, 310}, {572, 220}, {610, 325}, {686, 170}};
// The anchor is the corner of the card that sits by the marker, so the card opens away from it.
// Level 1 uses {0, 1}, its top left corner, and hangs down to the right; level 2 uses {0, 0} and
// rises to the right.
struct Card {
    Point position;
    Point anchor;
};
constexpr Card kCards[kLevelCount] = {
    {{213, 282}, {0, 1}}, {{303, 157}, {0, 0}}, {{260, 80}, {0, 0}},
    {{421, 369}, {1, 1}}, {{393, 225}, {1, 1}}, {{490, 176}, {0, 1}},
    {{575, 259}, {1, 0}}, {{611, 150}, {1, 1}}, {{686, 306}, {1, 0}},
};
// Turns a distance from the top edge into a height: level 1's marker, 195 from the top, lands at
// 480 - 195 = 285.
constexpr float kMapHeight = 480;
constexpr float kCardButtonY = 20;

constexpr Point kShopMarkerAt = {345, 125};
constexpr Point kMercenaryMarkerAt = {570, 95};

struct Button {
    int tag;
    const char* image;
    Point position;
};
// addTopBar() picks these by index, so a new order here changes where each button falls among the
// displays.
constexpr Button kTopButtons[] = {
    {GuanKa::kShopButton, "UI/shop.png", {40, 444}},
    {GuanKa::kBack, "UI/xz_back.png", {770, 442}},
    {GuanKa::kMissions, "UI/dayMission.png", {75, 386}},
    {GuanKa::kAchievements, "UI/achievement.png", {728, 391}},
};

// The radar's bars: each bounces between its bounds.
struct RadarBar {
    float start, speed, low, high;
};
// Speeds are per update, not per second. The first bar starts on its upper bound but moves down
// before it is tested, so it goes 80, 79.5 and on to 60, then turns back.
constexpr RadarBar kRadar[3] = {{80, -0.5f, 60, 80}, {70, -0.35f, 40, 70}, {60, -0.2f, 20, 60}};
constexpr Point kRadarAt = {707, 88};
constexpr int kRankBadgeZ = 1;
constexpr float kRadarSpacing = 15;

constexpr float kStreakFade = 1;
// The stroke lies across the direction of travel, so with a level sweep this width more than
// covers the 480 high map.
constexpr float kStreakWidth = 1600;
constexpr engine::Color3B kStreakColour = {43, 214, 227};
constexpr int kStreakZ = 50;
constexpr float kSweepReentry = 100;  // past the right edge

// Panels must lie above the frame and the level card, both at 100, and the briefing above all the
// other layers set here.
constexpr int kPartZ = 1;
constexpr int kFrameZ = 100;
constexpr int kCardZ = 100;
constexpr int kMissionZ = 200;
constexpr int kMercenaryZ = 200;
constexpr int kAchievementZ = 101;
constexpr int kFirstLessonZ = 500;
constexpr int kBriefingZ = 5000;

// Stocks the map shows and the battles use, fresh from the store.
int* const kStocks[] = {&player_armor, &player_blood_shu, &flare_shu, &shoulei_shu, &hb_shu, &kx_shu};

engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

// Midpoint (0, 0) with change rate (1, 0) makes the bar fill from its left end, in width only. A
// missing picture gives null, which moveRadar() allows for.
engine::ProgressTimer* addBar(engine::Node* parent, const char* image, Point at, float percent) {
    engine::Sprite* picture = engine::Sprite::create(image);
    if (!picture) return nullptr;
    engine::ProgressTimer* bar = engine::ProgressTimer::create(picture);
    bar->setType(engine::ProgressTimerType::Bar);
    bar->setMidpoint(Point(0, 0));
    bar->setBarChangeRate(Point(1, 0));
    bar->setPercentage(percent);
    bar->setPosition(at);
    parent->addChild(bar);
    return bar;
}

// Level tags are the level numbers themselves. The other tags start at 10, so they must stay above
// the last level to be told apart, and a tag that passes here may index the level tables after
// taking 1 off.
bool isLevel(int tag) { return tag >= 1 && tag <= kLevelCount; }

}  // namespace

// If the layer cannot be made, the caller still gets a scene, only an empty one.
engine::Scene* GuanKa::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (GuanKa* layer = GuanKa::create()) scene->addChild(layer);
    return scene;
}

GuanKa* GuanKa::create() { return engine::createAndInit(new GuanKa()); }

bool GuanKa::init() {
    if (!Layer::init()) return false;
    setTouchMode(0, false);
    setTouchEnabled(true);
    if (MUSIC_IS_PLAY) audio()->stopAllEffects();
    for (int* stock : kStocks) loadGlobal(*stock);
    setKeypadEnabled(true);
    engine::TextureCache::getInstance()->addImage("UI/shopInt.png");
    engine::TextureCache::getInstance()->addImage("UI/armorzhi.png");

    const int opened = unlockedMapCount(unlock_level);
    char path[32];
    // Picture names count from 0 while levels count from 1, so level 1 uses mapTile0.png. The
    // opened count must not exceed kLevelCount, the size of the position tables.
    for (int i = 0; i < opened; ++i) {
        std::snprintf(path, sizeof path, "UI/mapTile%d.png", i);
        addSprite(this, path, kMapParts[i], kPartZ);
    }
    card_ = nullptr;
    // Must come before addMarkers(), which runs the templates and appends to the arrays made here.
    init_action();

    addTopBar();
    addMarkers();
    addSweep();
    addRadar();
    if (IS_FIRST_TEACH) openFirstLesson();
    scheduleUpdate();
    return true;
}

void GuanKa::init_action() {
    using namespace engine;
    // The order of these four must match the Template enum, which is used as the index: spin,
    // grow, shrink, pulse.
    actions_ = Array::create();
    actions_->addObject(RepeatForever::create(RotateBy::create(0.1, 5)));
    actions_->addObject(ScaleTo::create(0.1, kSelectedScale));
    actions_->addObject(ScaleTo::create(0.1, kRestingScale));
    actions_->addObject(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.5, 0.85f), ScaleTo::create(0.5, kRestingScale)})));
    markers_ = Array::create();
    arcs_ = Array::create();
}

void GuanKa::addTopBar() {
    addSprite(this, "UI/xuanze_bg.jpg", {size_.width / 2, size_.height / 2});
    addSprite(this, "UI/xuznze_kuang.png", {size_.width / 2, size_.height / 2}, kFrameZ);
    if ((fenshu_ = FenShu::create(0, Coin))) {
        fenshu_->setPosition(545, 444);
        addChild(fenshu_);
    }
    // The tag goes on the item, where menu_back() reads it, and on the menu too, where menuOf()
    // finds it.
    auto addButton = [this](const Button& button) {
        engine::MenuItem* item = create_scale_item(button.image, this, &GuanKa::menu_back);
        if (!item) return;
        item->setTag(button.tag);
        auto* menu = engine::Menu::create({item});
        menu->setPosition(button.position);
        addChild(menu, 0, button.tag);
    };
    // In the order a player reads the bar, buttons between the displays.
    addButton(kTopButtons[0]);
    // The experience bar's left end runs under the badge: the badge draws above it, so the rank's
    // name stays whole whatever the bar shows.
    if (RankScore* rank = RankScore::create(rankIndex(PLAYER_LEVEL), 2)) {
        rank->setPosition(245, 446);
        addChild(rank, kRankBadgeZ);
    }
    if (GoalShow* goal = GoalShow::create(1)) {
        goal->setPosition(349, 444);
        addChild(goal);
    }
    addButton(kTopButtons[1]);
    addSprite(this, "UI/openMap.png", {90, 348});
    if (engine::Sprite* dot = addSprite(this, "UI/whitePoint.png", {145, 348}))
        dot->runAction(engine::RepeatForever::create(engine::Blink::create(1, 2)));
    addButton(kTopButtons[2]);
    addButton(kTopButtons[3]);
}

void GuanKa::addMarkers() {
    const int opened = unlockedMapCount(unlock_level);
    // Only unlocked levels get a marker, and with no marker there is nothing to tap, so a locked
    // level's card cannot be opened from here.
    for (int level = 1; level <= opened; ++level) {
        const Point fromTop = kMarkersFromTop[level - 1];
        create_menu({fromTop.x, kMapHeight - fromTop.y}, "UI/red.png", "UI/red_arc.png", level);
    }
    create_menu(kShopMarkerAt, "UI/blue.png", "UI/blue_arc.png", kShopMarker);
    create_menu(kMercenaryMarkerAt, "UI/yellow.png", "UI/yellow_arc.png", kMercenaryMarker);
}

void GuanKa::create_menu(Point at, const char* markerImage, const char* arcImage, int tag) {
    engine::Sprite* marker = engine::Sprite::create(markerImage);
    engine::Sprite* arc = engine::Sprite::create(arcImage);
    // The lists pair a marker with its arc: one without the other is left out.
    if (!marker || !arc) return;
    marker->setScale(kRestingScale);
    marker->setPosition(at);
    addChild(marker);
    runTemplate(marker, kPulse);
    markers_->addObject(marker);
    marker->setTag(tag);

    arc->setScale(kRestingScale);
    // A random starting angle keeps the arcs from all turning in step.
    arc->setRotation(engine::random01() * 360.0f);
    arc->setPosition(at);
    runTemplate(arc, kSpin);
    runTemplate(arc, kPulse);
    addChild(arc);
    // Appended together with the marker, so both have the same index; the touch code relies on
    // this to find a marker's arc.
    arcs_->addObject(arc);
}

void GuanKa::addSweep() {
    sweep_ = addSprite(this, "ms.png", {size_.width, size_.height / 2});
    addStreak();
}

// Used for the first streak and again after each pass. A failed creation leaves streak_ null, and
// moveSweep() then moves the sweep alone.
void GuanKa::addStreak() {
    streak_ = engine::MotionStreak::create(kStreakFade, 0, kStreakWidth, kStreakColour, "ms.png");
    if (!streak_) return;
    // Placed on the sweep before it is added, so the ribbon starts there and not at the layer's
    // origin.
    if (sweep_) streak_->setPosition(sweep_->getPosition());
    addChild(streak_, kStreakZ);
}

void GuanKa::addRadar() {
    for (int i = 0; i < 3; ++i) {
        const Point at(kRadarAt.x, kRadarAt.y - kRadarSpacing * static_cast<float>(i));
        radar_[i] = {addBar(this, "UI/greenRadar.png", at, kRadar[i].start), kRadar[i].start,
                     kRadar[i].speed};
        addSprite(this, "UI/radarTile.png", at);
    }
    addSprite(this, "UI/scanning.png", {700, 104});
}

// Returns null for a level that is still locked, since it has no marker.
engine::Sprite* GuanKa::marker(int tag) const {
    for (engine::Ref* entry : *markers_)
        if (auto* sprite = static_cast<engine::Sprite*>(entry); sprite->getTag() == tag) return sprite;
    return nullptr;
}

// Runs a clone, because one action object can drive only one node at a time and the template must
// stay unused for the next.
void GuanKa::runTemplate(engine::Node* node, Template which) {
    node->runAction(actions_->at<engine::Action>(which)->clone());
}

void GuanKa::select(engine::Node* marker, engine::Node* arc) {
    // The pulse has to stop first, or it would go on setting the scale against the growth.
    // Stopping everything also ends the arc's spin, which is why that is started again below.
    marker->stopAllActions();
    arc->stopAllActions();
    runTemplate(marker, kGrow);
    runTemplate(arc, kGrow);
    runTemplate(arc, kSpin);
}

void GuanKa::deselect(engine::Node* marker, engine::Node* arc) {
    // Back to the resting size first, then pulsing again; the arc keeps spinning.
    for (engine::Node* node : {marker, arc}) {
        // The pulse never ends, so a callback starts it as an action of its own once the shrink is
        // done. The cast holds only while the kShrink template is a finite action.
        node->runAction(engine::Sequence::create(
            {static_cast<engine::FiniteTimeAction*>(actions_->at<engine::Action>(kShrink)->clone()),
             engine::CallFuncN::create(this, &GuanKa::startPulse)}));
    }
}

void GuanKa::startPulse(engine::Node* node) { runTemplate(node, kPulse); }

bool GuanKa::touchBegan(engine::Touch* touch, engine::Event*) {
    const Point at = convertTouchToNodeSpace(touch);
    for (unsigned i = 0; i < markers_->count(); ++i) {
        auto* marker = markers_->at<engine::Node>(i);
        auto* arc = arcs_->at<engine::Node>(i);
        // The box follows the marker's scale, so a selected marker, at 1.2 against 0.75 at rest,
        // offers a target 1.6 times as wide and high.
        if (marker->boundingBox().containsPoint(at))
            select(marker, arc);
        else if (marker->getScale() == kSelectedScale)
            deselect(marker, arc);
    }
    return true;
}

void GuanKa::touchEnded(engine::Touch* touch, engine::Event*) {
    const Point at = convertTouchToNodeSpace(touch);
    bool hit = false;
    for (unsigned i = 0; i < markers_->count(); ++i) {
        auto* marker = markers_->at<engine::Node>(i);
        auto* arc = arcs_->at<engine::Node>(i);
        // The release point alone decides what opens: a touch may begin elsewhere and slide onto a
        // marker, or slide off one and open nothing.
        if (!marker->boundingBox().containsPoint(at)) {
            if (marker->getScale() == kSelectedScale) deselect(marker, arc);
            continue;
        }
        hit = true;
        const int tag = marker->getTag();
        if (isLevel(tag))
            openLevelCard(tag);
        else if (tag == kShopMarker)
            openShop();
        else if (tag == kMercenaryMarker)
            openMercenary();
    }
    // A release away from every marker dismisses the card. A hit on a level marker needs no call
    // here, because openLevelCard() closes the old card itself.
    if (!hit) closeCard();
}

void GuanKa::addFocusTargets(std::vector<engine::FocusTarget>& out) const {
    // The marker boxes are in this layer's space and the focus targets in world space; one
    // transform serves all the markers.
    const engine::AffineTransform toWorld = nodeToWorldTransform();
    for (engine::Ref* entry : *markers_) {
        auto* marker = static_cast<engine::Node*>(entry);
        const engine::Rect box = toWorld.apply(marker->boundingBox());
        out.push_back({box, {box.getMidX(), box.getMidY()}, marker});
    }
}

void GuanKa::closeCard() {
    if (!card_) return;
    card_->removeFromParent();
    // The parent held the card, so the pointer must be cleared with the removal or the next
    // closeCard() would use a dead node.
    card_ = nullptr;
}

void GuanKa::openLevelCard(int level) {
    // At most one card is open. If the new picture is missing, card_ ends up null and the map
    // simply shows none.
    closeCard();
    char path[32];
    std::snprintf(path, sizeof path, "level/card%d.jpg", level);
    card_ = engine::Sprite::create(path);
    if (!card_) return;
    const Card& place = kCards[level - 1];
    card_->setAnchorPoint(place.anchor);
    card_->setPosition(place.position);
    addChild(card_, kCardZ);
    if (engine::MenuItem* start = create_scale_item("level/start.png", this, &GuanKa::menu_back)) {
        start->setTag(level);
        auto* menu = engine::Menu::create({start});
        // Measured from the card's lower left corner whatever its anchor, so the button is centred
        // near the bottom edge on every card.
        menu->setPosition(card_->getContentSize().width * 0.5f, kCardButtonY);
        card_->addChild(menu, 0, level);
    }
}

void GuanKa::menu_back(engine::Ref* sender) {
    if (MUSIC_IS_PLAY) audio()->playEffect("audio/effect/button.mp3");
    // The sender is a menu item carrying either a level number, from a card's start button, or one
    // of the top bar's tags. A tag of neither kind only plays the click.
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    if (isLevel(tag)) {
        startLevel(tag);
        return;
    }
    switch (tag) {
        case kBack:
            engine::Director::getInstance()->replaceScene(Menu::scene());
            break;
        case kShopButton:
            openShop();
            break;
        case kMissions:
            openMissions();
            break;
        case kAchievements:
            openAchievements();
            break;
        default:
            break;
    }
}

void GuanKa::startLevel(int level) {
    // The level is set up before any scene change or briefing, so what follows finds its globals
    // in place. Level 1 then goes straight to loading; later levels pass through the briefing.
    init_game_for_map(level);
    IsMainMenu = false;
    if (level == 1) {
        engine::Director::getInstance()->replaceScene(TexturnLoad::scene());
        return;
    }
    openBriefing(level);
}

void GuanKa::keyBackClicked() { engine::Director::getInstance()->replaceScene(Menu::scene()); }

// The elapsed time is ignored, so the radar and the sweep run faster or slower with the frame
// rate.
void GuanKa::update(float) {
    updatefs();
    moveRadar();
    moveSweep();
}

void GuanKa::moveRadar() {
    for (int i = 0; i < 3; ++i) {
        Radar& radar = radar_[i];
        radar.value += radar.speed;
        // The step is taken before the test, so a value may pass its bound slightly: the second
        // bar, falling by 0.35 from 70, reaches about 39.9 on step 86, turns, and is back inside
        // on the next.
        if (radar.value <= kRadar[i].low || radar.value >= kRadar[i].high) radar.speed = -radar.speed;
        if (radar.bar) radar.bar->setPercentage(radar.value);
    }
}

void GuanKa::moveSweep() {
    if (!sweep_) return;
    if (sweep_->getPositionX() < kSweepRestart) {
        // A fresh streak: the old one would draw a ribbon right across the map.
        if (streak_) streak_->removeFromParent();
        // The sweep has to jump back before addStreak(), which copies its position. On an 800 wide
        // layer it re-enters at 900 and, at 5 a step, takes 321 updates to pass -700 and start
        // over.
        sweep_->setPositionX(size_.width + kSweepReentry);
        addStreak();
    }
    sweep_->setPositionX(sweep_->getPositionX() - kSweepStep);
    if (streak_) streak_->setPosition(sweep_->getPosition());
}

// Screens opened from the map that other parts of the game provide.
void GuanKa::openShop() { engine::Director::getInstance()->replaceScene(Shop::scene()); }

// The camp opens as a child over the map, which stays alive beneath it, while the shop replaces
// the whole scene.
void GuanKa::openMercenary() {
    if (CMercenary* camp = CMercenary::create()) addChild(camp, kMercenaryZ);
}

void GuanKa::openMissions() {
    if (Mission* panel = Mission::create(0)) addChild(panel, kMissionZ);
}

void GuanKa::openAchievements() {
    if (Achievement* panel = Achievement::create()) addChild(panel, kAchievementZ);
}

void GuanKa::openFirstLesson() {
    if (TeachLayer* lesson = TeachLayer::create(0)) addChild(lesson, kFirstLessonZ);
}

void GuanKa::openBriefing(int level) {
    // The briefing goes on to the loading screen when the player has read it.
    if (TeachLayer* briefing = TeachLayer::create(levelRow(level).briefing)) {
        addChild(briefing, kBriefingZ);
        return;
    }
    // Reached only when no briefing could be made; the level then loads at once, so the start
    // button still leads to the battle.
    engine::Director::getInstance()->replaceScene(TexturnLoad::scene());
}
