/*
 * Runs an automatic gun that hurts enemies by a random draw in its frame update, while a timer
 * draws the shots separately. The update picks targets, turns the gun to them, starts the fire
 * when it was at rest and then decides whether it must stop. Between start and stop, the timer
 * uses the latest target and direction to place tracer, casing and muzzle flash. Spark and flash
 * are children of the owner and held weakly here, so the owner must be set before firing for them
 * to show.
 */
#include "support/AI_Gun.h"

#include <cmath>
#include <numbers>

#include "enemies/NPC.h"
#include "engine/actions/Actions.h"
#include "engine/base/CreateWith.h"
#include "engine/base/Random.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/resources/TextureCache.h"
#include "hud/MercenaryBlood.h"
#include "state/CachedCast.h"
#include "state/globals.h"
#include "weapons/DirectionPictures.h"
#include "weapons/Fire.h"
#include "weapons/JQ_TX.h"
#include "weapons/WJ.h"
#include "weapons/Zd1.h"
#include "weapons/Zd2.h"

using namespace engine;

namespace {
// How far the figure behind the gun moves from its base point, by direction.
constexpr float kFigureShift[9] = {20, 15, 10, 5, 0, -5, -10, -15, -20};
// Enemies this near can be seen in full darkness.
constexpr float kNearScale = 0.6f;
constexpr int kHitChance = 12;  // int(100 r) up to this hits: 13 in 100

bool goldGun() {
    return IS_PLAY_SOUND_AT_GAME && MERCENARY_ARMOR_LEVEL == 8 && MERCENARY_BLOOD_LEVEL == 8 &&
           MERCENARY_FIRE_LEVEL == 8;
}

NPC* enemyAt(unsigned i) { return cachedCast<NPC>(npc_arr->objectAtIndex(i)); }
}  // namespace

AI_Gun* AI_Gun::createWithSpriteFrame(SpriteFrame* frame, int number, float offset, Point point) {
    return createWith(
        new AI_Gun(), [](AI_Gun* object, auto... with) { return object->initWithSpriteFrame(with...); },
        frame, number, offset, point);
}

bool AI_Gun::initWithSpriteFrame(SpriteFrame* frame, int number, float offset, Point point) {
    if (!Sprite::initWithSpriteFrame(frame)) return false;
    offset_ = offset;
    number_ = number;
    setScale(0.5f);
    firing_ = 0;
    direction_ = 0;
    flashCount_ = 0;
    // Read once here: a later change of AI_GUN_HURT does not reach a gun that already exists.
    damage_ = AI_GUN_HURT;
    base_ = point;
    setPosition(point);
    // Starts in full darkness, so on a night level far enemies stay unseen until setDarkness
    // lowers this.
    darkness_ = 255;

    const bool gold = goldGun();
    directionActions_ = createMachineGunFiringActions(gold);

    figure_ = Sprite::create("gun/mercenary.png");
    if (figure_) {
        figure_->setPosition(point);
        if (myGameLayer) myGameLayer->addChild(figure_.get(), 2002);
        if (IS_PLAY_SOUND_AT_GAME)
            if (MercenaryBlood* health = MercenaryBlood::create()) {
                const Size size = figure_->getContentSize();
                // In the figure's own coordinates, 10 above its top edge, so the bar follows the
                // figure when it shifts.
                health->setPosition(Point(size.width / 2, size.height + 10));
                figure_->addChild(health);
            }
    }
    scheduleUpdate();
    return true;
}

bool AI_Gun::sees(const Node* enemy) const {
    const bool visible = IsNight != 1 || enemy->getScale() >= kNearScale || darkness_ < 255;
    return visible && MERCENARY_BLOOD > 0;
}

void AI_Gun::update(float) {
    // A gun made where no battle layer was known stands its figure beside it once placed.
    if (figure_ && !figure_->getParent())
        if (Node* host = owner() ? owner() : getParent()) host->addChild(figure_.get(), 2002);

    // Looking over dying enemies the gun may turn back and forth in one frame. Only its last
    // turn shows, so the turns wait and the last is made once: before the spark starts its own
    // animation (the order of actions stays as it was) or after the loop.
    const unsigned n = npc_arr->count();
    holdTurns_ = true;
    for (unsigned k = 0; k < n; ++k) {
        // With three enemies gun 1 visits 0, 1, 2 and gun 2 visits 2, 1, 0, which spreads their
        // fire over the field.
        const unsigned i = number_ == 1 ? k : n - 1 - k;
        NPC* enemy = enemyAt(i);
        if (!enemy || !sees(enemy)) continue;
        target_ = enemy->getPosition();
        Xuanzhuan(target_);
        if (!firing_) {
            makeHeldTurn();
            startFire(target_);
        }
        if (JQ_TX* spark = spark_.get()) spark->setPosition(target_);
        // Clears the red tint from entries behind this one in the list. For gun 1 these are still
        // to be visited; for gun 2 they are those it has passed.
        for (unsigned j = i + 1; j < n; ++j)
            if (NPC* later = enemyAt(j)) later->setColor(Color3B::white());
        // Drawn per frame and not scaled by the time step, so the damage per second follows the
        // frame rate.
        if (static_cast<int>(random01() * 100) <= kHitChance) enemy->hp -= damage_;
        enemy->setColor(random01() * 100 < 50 ? Color3B::red() : Color3B::white());
        // Dying enemies are hit and passed over; the first seen enemy that is not dying ends the
        // search. One frame can therefore hurt several enemies.
        if (enemy->dying == 0) break;
    }
    holdTurns_ = false;
    makeHeldTurn();

    const bool lit = IsNight != 1 || darkness_ < 255;
    if ((n == 0 && lit) || isWin != 0 || MERCENARY_BLOOD < 0) stopFire();
    // In full darkness a filled list is not enough to go on firing. Two enemies at scales 0.4 and
    // 0.5 give near = 0 and the gun rests; one at 0.6 keeps it going.
    if (!lit || MERCENARY_BLOOD < 0) {
        int near = 0;
        for (Ref* entry : *npc_arr)
            if (auto* enemy = cachedCast<Node>(entry); enemy && enemy->getScale() >= kNearScale) ++near;
        if (!(near > 0 && isWin == 0 && MERCENARY_BLOOD >= 0)) stopFire();
    }
}

void AI_Gun::startFire(Point at) {
    if (!spark_) {
        if (JQ_TX* spark = JQ_TX::createWithSpriteFrame(hjTxFirstFrame(), at)) {
            spark->setScale(number_ == 1 ? 0.01f : 0.1f);
            if (Node* layer = owner()) layer->addChild(spark, 1000);
            spark_ = spark;
        }
    }
    schedule(&AI_Gun::MyUpdate, 0.05f);
    firing_ = 1;
}

void AI_Gun::stopFire() {
    if (firing_ != 1) return;
    if (JQ_TX* spark = spark_.get()) spark->removeFromParentAndCleanup(true);
    spark_ = nullptr;
    stopAllActions();
    unschedule(&AI_Gun::MyUpdate);
    firing_ = 0;
    // Forgetting the direction makes the next turn count as a change. Otherwise a target on the
    // same side would leave the gun without the animation stopped above.
    direction_ = 0;
    flashCount_ = 0;
    if (Fire* flash = flash_.get()) flash->removeFromParentAndCleanup(true);
    flash_ = nullptr;
}

void AI_Gun::Xuanzhuan(Point p) {
    // Low targets are aimed at as if they stood at a fifth of the screen height: with a height of
    // 640, a y of 50 becomes 128. The change is to the copy, so target_ keeps the real position
    // for the tracers.
    if (p.y < visible_.height / 5) p.y = visible_.height / 5;
    const Point at = getPosition();
    // With x before y, atan2 measures from straight up, positive to the right: a target 100 right
    // and 100 above gives 45 degrees.
    const auto degrees = static_cast<float>(std::atan2(p.x - at.x, p.y - at.y) * 180.0 / std::numbers::pi);
    const int d = WJ::directionForAngle(degrees);
    if (d == 0) return;
    auto* action = directionActions_->at<Action>(static_cast<unsigned>(d - 1));
    if (action->getTag() == direction_) return;
    direction_ = action->getTag();
    heldTurn_ = action;
    heldShift_ = kFigureShift[d - 1];
    if (!holdTurns_) makeHeldTurn();
}

void AI_Gun::makeHeldTurn() {
    Action* action = heldTurn_;
    if (!action) return;
    // Cleared so that a second call in the same frame, after the loop, does not restart the
    // animation.
    heldTurn_ = nullptr;
    // Restarts the animation even when the gun came back to where it stood.
    stopAllActions();
    runAction(action);
    if (figure_) figure_->setPositionX(base_.x + heldShift_);
}

void AI_Gun::MyUpdate(float) {
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* casingTexture = cache->addImage("gun/zd.png");
    Texture2D* tracerTexture = cache->addImage("gun/zd_fire.png");
    if (!tracerTexture) return;
    Node* layer = owner();
    const int d = direction_;
    const Point at = getPosition();
    const Size size = getContentSize();
    const float w = size.width, h = size.height;
    const int side = d <= 4 ? -1 : d == 5 ? 0 : 1;  // which way the barrel points

    const Point muzzle = side < 0    ? Point(at.x - w / 2 + 10, at.y + h / 4 - 10)
                         : side == 0 ? Point(at.x - 10, at.y + h / 4 - 10)
                                     : Point(at.x + w / 2 - 10, at.y + h / 4 - 10);
    // One flash serves the whole burst, until stopFire resets the count. The count rises even if
    // the flash could not be made, so later shots start from the muzzle point instead of trying
    // again.
    if (flashCount_ == 0) {
        if (Fire* flash = Fire::createWithTexture(cache->addImage("gun/fire.png"), muzzle)) {
            if (layer) layer->addChild(flash, 1000);
            flash_ = flash;
        }
        ++flashCount_;
    }
    Fire* flash = flash_.get();
    const Point from = flash ? flash->getPosition() : muzzle;
    // Sideways scatter by barrel side: about -2 to 3 left, -7 to 8 upright, 0 to 15 right.
    const float s = side < 0 ? 5 * random01() - 2 : side == 0 ? 15 * random01() - 7 : 15 * random01();
    const Point start(from.x + s, from.y + 10 * random01() - 5);
    Zd2* tracer = Zd2::createWithTexture(tracerTexture, d, target_, start);
    if (tracer && layer) layer->addChild(tracer, 999);

    // The casing is a child of the gun, so this point is in the gun's coordinates, unlike the
    // muzzle.
    const Point port = side < 0 ? Point(w / 2 - 30, 80) : side == 0 ? Point(0, 70) : Point(20, 100);
    if (Zd1* casing = Zd1::createWithTexture(casingTexture, port)) addChild(casing);
    // Values 0 to 5 of ten hide the tracer, so about six shots in ten show none.
    if (tracer && static_cast<int>(random01() * 10) <= 5) tracer->setVisible(false);

    if (!flash) return;
    flash->setScale(0.5f);
    const float quarter = side * w / 4;
    // The offset counts with opposite signs for the two guns. At width 200 with the barrel left,
    // quarter is -50: an offset of 266.6 gives gun 1 216.6, passed on as 216, and 285.71 gives gun
    // 2 -335.71, passed on as -335.
    const float shift = number_ == 1 ? offset_ + quarter : quarter - offset_;
    flash->moveWithGun_AI(d, static_cast<float>(static_cast<int>(shift)));
}
