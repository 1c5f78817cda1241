#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "app/QaConsole.h"
#include "battle/CBlank.h"
#include "battle/Game_Layer.h"
#include "enemies/NPC.h"
#include "engine/base/Array.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "state/CachedCast.h"
#include "state/globals.h"
#include "support/ShouLei.h"
#include "support/Supply.h"
#include "weapons/Aim.h"

using namespace engine;

namespace {

// The bot's frame hook: a node outside the scene tree, woken by hand, so that it keeps
// running across scene changes and adds nothing to the battle.
class AutoplayHook : public Node {
public:
    static AutoplayHook* create() {
        auto* hook = new AutoplayHook();
        hook->autorelease();
        return hook;
    }
    void update(float) override { Autoplay::shared().step(); }
};

// Per frame the finger moves a share of the remaining aiming error, in steps the
// reticle follows one to one (it skips steps of more than 10 on both axes).
constexpr float kGain = 0.4f;
constexpr float kMaxStep = 8.0f;

float clampStep(float error) { return std::clamp(error * kGain, -kMaxStep, kMaxStep); }

TouchDispatcher* touches() { return Director::getInstance()->getTouchDispatcher(); }

bool fightable(const NPC* enemy, Size visible) {
    if (!enemy || enemy->alive != 1 || enemy->dying != 0) return false;
    const Point p = enemy->getPosition();
    // The reticle stays between a quarter of the height and the top.
    return p.x >= 0 && p.x <= visible.width && p.y >= visible.height / 4 && p.y <= visible.height;
}

// Where a button of the battle stands on the screen.
bool buttonPoint(const Node* button, Point& at) {
    if (!button || !button->getParent() || !button->isVisible()) return false;
    at = button->getParent()->convertToWorldSpace(button->getPosition());
    return true;
}

struct FieldCount {
    int enemies = 0;
    int surface = 0;
    int inGrenadeZone = 0;
};

FieldCount countField() {
    constexpr int kSurfaceUnit = 1;
    FieldCount n;
    for (Ref* entry : *npc_arr) {
        auto* enemy = cachedCast<NPC>(entry);
        if (!enemy || enemy->dying != 0 || enemy->alive != 1) continue;
        ++n.enemies;
        n.surface += enemy->kind == kSurfaceUnit;
        n.inGrenadeZone += ShouLei::inZone(enemy);
    }
    return n;
}

}  // namespace

Autoplay& Autoplay::shared() {
    static Autoplay bot;
    return bot;
}

void Autoplay::setEnabled(bool on) {
    if (hook_) hook_->unscheduleUpdate();
    if (!on) {
        release();
        hook_ = nullptr;
        enabled_ = false;
        return;
    }
    enabled_ = true;
    down_ = false;
    itemWait_ = 0;
    lessonWait_ = 0;
    hook_ = AutoplayHook::create();
    hook_->resumeSchedulerAndActions();
    hook_->scheduleUpdate();
}

Point Autoplay::pressPointFor(Point target, float reticleHeight, Size visible) {
    // The press puts the reticle 2c above the finger, or twice as fast from B in a band near the bottom.
    const float lift = 2 * reticleHeight;
    const float bottom = visible.height / 5 + 15;
    const float bandTop = visible.height / 5 + lift;
    float y = target.y - lift;
    if (y < bandTop) y = (target.y + bottom) / 2;
    if (y < bottom) y = bottom;
    return {target.x, std::clamp(y, 0.0f, visible.height)};
}

NPC* Autoplay::pickTarget(Game_Layer* layer) {
    const Size visible = Director::getInstance()->getVisibleSize();
    // Stay on the enemy being fought while it can still be fought.
    if (Node* held = target_.get(); held && npc_arr->containsObject(held)) {
        auto* enemy = cachedCast<NPC>(held);
        if (fightable(enemy, visible)) return enemy;
    }
    // Otherwise the nearest one: the closer, the larger and the more dangerous.
    NPC* best = nullptr;
    for (Ref* entry : *npc_arr) {
        auto* enemy = cachedCast<NPC>(entry);
        if (!fightable(enemy, visible) || enemy->getParent() != layer) continue;
        if (!best || enemy->getScale() > best->getScale()) best = enemy;
    }
    target_ = best;
    return best;
}

void Autoplay::step() {
    auto* layer = cachedCast<Game_Layer>(myGameLayer);
    if (layer != layer_.get()) {
        // A new battle (or none): the old finger went with the old scene.
        layer_ = layer;
        if (down_) touches()->touchesCancelled(kFinger, finger_);
        down_ = false;
        target_ = nullptr;
    }
    if (!layer || !layer->isRunning() || !npc_arr) return;
    // An open lesson waits for its button: the fire finger comes off and the lit button is pressed.
    if (layer->lessonOverlay()) {
        release();
        if (++lessonWait_ % kLessonTapEvery == 0) tapOpenLesson();
        return;
    }
    lessonWait_ = 0;
    Aim* aim = layer->aim();
    // Decided battles, an empty belt (the battle ends the fire itself) and reloads: hands off.
    if (!aim || (isWin != 0 && isWin != 3) || g_nWeaponStatus == 0 || (down_ && !layer->touchHeld())) {
        release();
        return;
    }
    if (useItems_ && isWin == 0) {
        if (itemWait_ > 0) {
            --itemWait_;
        } else if (useItem(layer)) {
            itemWait_ = kItemPause;
            return;
        }
    }
    Point wanted;
    if (!crateInReach(layer, wanted)) {
        NPC* enemy = pickTarget(layer);
        if (!enemy) {
            release();
            return;
        }
        const Rect box = enemy->boundingBox();
        wanted = {box.getMidX(), box.getMidY()};
    }
    if (!down_) {
        press(pressPointFor(wanted, aim->getContentSize().height, Director::getInstance()->getVisibleSize()));
        return;
    }
    const Point error = wanted - aim->getPosition();
    const Point stepBy{clampStep(error.x), clampStep(error.y)};
    if (std::fabs(stepBy.x) >= 0.5f || std::fabs(stepBy.y) >= 0.5f) moveTo(finger_ + stepBy);
}

void Autoplay::tapOpenLesson() {
    auto* layer = cachedCast<Game_Layer>(myGameLayer);
    CBlank* lesson = layer ? layer->lessonOverlay() : nullptr;
    if (!lesson || !lesson->active()) return;
    const Point at = lesson->kind() == 0 ? Point(400, 240) : CBlank::spotOf(lesson->kind());
    touches()->touchesBegan(kLessonFinger, at);
    touches()->touchesEnded(kLessonFinger, at);
}

void Autoplay::press(Point p) {
    finger_ = p;
    down_ = true;
    touches()->touchesBegan(kFinger, p);
}

void Autoplay::moveTo(Point p) {
    const Size visible = Director::getInstance()->getVisibleSize();
    finger_ = {std::clamp(p.x, 0.0f, visible.width), std::clamp(p.y, 0.0f, visible.height)};
    touches()->touchesMoved(kFinger, finger_);
}

void Autoplay::release() {
    if (!down_) return;
    down_ = false;
    touches()->touchesEnded(kFinger, finger_);
}

bool Autoplay::crateInReach(Game_Layer* layer, Point& at) const {
    if (!useItems_) return false;
    const Supply* crate = layer->crate();
    if (!crate || !crate->body() || crate->state() != Supply::kFalling) return false;
    const Size visible = Director::getInstance()->getVisibleSize();
    at = crate->getPosition();
    // Within the reticle's reach, and high enough to be opened before it lands.
    return at.x >= 0 && at.x <= visible.width && at.y <= visible.height - 60 && at.y > Supply::kGround + 20;
}

bool Autoplay::useItem(Game_Layer* layer) {
    const FieldCount field = countField();
    const bool strikes = IsSkyOrLand != 2 && GUANKA_SHU != 5;
    Point at;
    bool wanted = false;
    if (player_blood_shu > 0 && player_blood < 40)
        wanted = buttonPoint(layer->buttonByTag(2), at);
    else if (IsNight == 1 && flare_shu > 0 && flare_arr && flare_arr->count() == 0 && field.enemies > 0)
        wanted = buttonPoint(layer->buttonByTag(5), at);
    else if (strikes && hb_shu > 0 && !layer->nuclearRunning() && field.enemies >= 8)
        wanted = buttonPoint(layer->hbButton(), at);
    else if (strikes && kx_shu > 0 && !layer->airRaidRunning() && field.surface >= 4)
        wanted = buttonPoint(layer->kxButton(), at);
    else if (shoulei_shu > 0 && field.inGrenadeZone >= 2)
        wanted = buttonPoint(layer->buttonByTag(4), at);
    if (!wanted) return false;
    // The fire finger comes off first: the strike buttons answer a lone finger only.
    release();
    tap(at);
    return true;
}

void Autoplay::tap(Point p) {
    touches()->touchesBegan(kItemFinger, p);
    touches()->touchesEnded(kItemFinger, p);
}

void addAutoplayCommand() {
    QaConsole::addCommand("autoplay", [](QaConsole&, const std::vector<std::string>& args) -> std::string {
        const bool on = !args.empty() && args[0] == "on";
        const bool items = args.size() == 2 && args[1] == "items";
        if (args.empty() || args.size() > 2 || (!on && args[0] != "off") ||
            (args.size() == 2 && (!on || !items)))
            return "usage: autoplay on [items]|off";
        Autoplay::shared().setUseItems(items);
        Autoplay::shared().setEnabled(on);
        return {};
    });
}
