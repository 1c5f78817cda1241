/*
 * Builds the battle scene's backdrop for the content number in GUANKA_SHU and keeps it moving on
 * timers. init lays down the picture, then the sea and the smoke, and puts the battle layer on top
 * at z 10; IsSkyOrLand decides between the sea (1) and sky (2) extras. After that, someCartoon
 * starts explosions and tracer bursts on backdrops that are not quiet, while airPlane and skyRote
 * replay stored actions. Nodes with long-running motion are also listed in someObject, which the
 * battle layer empties when it exits.
 */
#include "battle/Game_BG.h"

#include "battle/Game_Layer.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/AudioEngine.h"
#include "state/globals.h"
#include "weapons/BullteBg.h"

using namespace engine;

namespace {

// Position and scale of three emitters, matched by index.
struct Smoke {
    Point at[3];
    float scale[3];
};

// Cover smoke by content number 1 to 9; the sky level (5) has none.
constexpr Smoke kSmoke[9] = {
    {{{158, 354}, {412, 336}, {617, 344}}, {0.8f, 1.0f, 0.8f}},
    {{{22, 322}, {438, 333}, {797, 328}}, {1.0f, 1.0f, 1.0f}},
    {{{23, 300}, {538, 305}, {738, 300}}, {0.6f, 0.8f, 0.7f}},
    {{{158, 354}, {412, 336}, {617, 344}}, {0.8f, 1.0f, 0.8f}},
    {},
    {{{109, 372}, {416, 358}, {732, 357}}, {0.5f, 0.7f, 0.4f}},
    {{{23, 300}, {538, 305}, {738, 300}}, {0.8f, 1.0f, 0.8f}},
    {{{112, 333}, {17, 338}, {642, 340}}, {0.5f, 0.6f, 0.5f}},
    {{{23, 300}, {538, 305}, {738, 300}}, {0.8f, 1.0f, 0.8f}},
};

constexpr const char* kPicture[9] = {
    "level/level_bg1.jpg", "level/level_bg2.jpg", "level/level3_sky.png",
    "level/level_bg4.jpg", "level/warSkyBG.jpg",  "level/level_bg6.jpg",
    "level/level_bg7.jpg", "level/level_bg8.jpg", "level/level_bg9.jpg",
};

// Contents whose backdrop stays quiet: no random explosions or tracer bursts.
constexpr bool kQuiet[9] = {false, false, false, true, true, false, true, false, true};

// Guards the nine-entry tables, which are read at kind - 1.
bool validContent(int kind) { return kind >= 1 && kind <= 9; }

float r01() { return random01(); }

}  // namespace

Scene* Game_BG::scene() {
    Scene* scene = Scene::create();
    if (Game_BG* layer = Game_BG::create()) scene->addChild(layer);
    return scene;
}

Game_BG* Game_BG::create() { return createAndInit(new Game_BG()); }

// The order matters: CreateBG comes first because it creates skyActions_ on sky levels, which the
// hover below is added to, and because the later nodes must draw over the picture.
bool Game_BG::init() {
    if (!Layer::init()) return false;
    IS_PLAY_SOUND_AT_GAME = 1;
    visible_ = Director::getInstance()->getVisibleSize();

    // One slot marks the track now playing. Clearing slot 0 here is what lets Game_Layer::onExit
    // start the menu music again after the battle.
    MUSIC_BACKGROUND_PLAY[1] = 0;
    if (MUSIC_IS_PLAY) {
        AudioEngine::getInstance()->playBackgroundMusic("audio/bgMusic/soundGame.ogg", true);
        for (int i = 0; i < 10; ++i) MUSIC_BACKGROUND_PLAY[i] = i == 1;
    }

    CreateBG(GUANKA_SHU);
    if (IsSkyOrLand == 1) CreateSeaBg();
    addCoverSmoke(GUANKA_SHU);

    if (Game_Layer* battle = Game_Layer::create()) addChild(battle, 10);
    // Game_Layer::openPause takes entry 0 of this list as the parent of the pause menu, and
    // Game_Layer::onExit empties the list.
    layer_arr->addObject(this);

    if (IsSkyOrLand == 2) {
        auto* hover = RepeatForever::create(
            Sequence::create({MoveBy::create(0.1f, {0, 1}), MoveBy::create(0.1f, {0, -1})}));
        runAction(hover);
        // Becomes entry 2, behind the two sways; skyRote picks just entries 0 and 1. The array is
        // null if the content number was out of range.
        if (skyActions_) skyActions_->addObject(hover);
        someObject->addObject(this);
    }
    if (GUANKA_SHU == 5) {
        stopHover_ = true;
        scheduleUpdate();
    }
    return true;
}

void Game_BG::addCoverSmoke(int kind) {
    if (!validContent(kind) || kind == 5) return;
    const Smoke& smoke = kSmoke[kind - 1];
    for (int i = 0; i < 3; ++i) {
        ParticleSystem* cover = ParticleSystem::create("tx/Cover.plist");
        if (!cover) continue;
        cover->setPosition(smoke.at[i]);
        cover->setScale(smoke.scale[i]);
        addChild(cover);
    }
}

// An out-of-range number leaves bg_ null and starts no timer, which is why skyRote and CreateSkyBg
// test bg_.
void Game_BG::CreateBG(int kind) {
    bursts_[0].done = bursts_[1].done = 0;
    if (!validContent(kind)) return;
    bg_ = Sprite::create(kPicture[kind - 1]);
    // An empty sprite lets the positioning and the sway go on without the picture.
    if (!bg_) bg_ = Sprite::createEmpty();
    if (kind == 3) {
        // The sky of the sea level hangs from the top edge, above the water.
        bg_->setAnchorPoint({0.5f, 1.0f});
        bg_->setPosition({visible_.width / 2, visible_.height});
    } else {
        bg_->setPosition({visible_.width / 2, visible_.height / 2});
    }
    addChild(bg_);
    if (!kQuiet[kind - 1]) schedule(&Game_BG::someCartoon, 3.0f);
    if (IsSkyOrLand == 2) CreateSkyBg();
}

void Game_BG::CreateSeaBg() {
    const float w = visible_.width, h = visible_.height;
    Sprite* sea[2] = {Sprite::create("level/sea.png"), Sprite::create("level/sea.png")};
    float x = w / 2;
    for (Sprite* part : sea) {
        if (!part) continue;
        part->setPosition({x, h / 2 - 45});
        x += part->getContentSize().width;
        // Each part slides one screen width left in 50 seconds and jumps back. The jump goes
        // unseen when the image is as wide as the screen, since the second part then stands where
        // the first began.
        part->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(50.0f, {-w, 0}), MoveBy::create(0.001f, {w, 0})})));
        addChild(part);
        someObject->addObject(part);
    }
    // Content 7 has the sea but no boat, plane or ship, so plane_ and planeActions_ stay null
    // there.
    if (GUANKA_SHU == 7) return;

    if (auto* boat = Sprite::create("level/myBoat.png")) {
        boat->setAnchorPoint({0.5f, 0});
        boat->setPosition({w / 2, 0});
        addChild(boat);
    }
    plane_ = Sprite::create("level/myAirplane.png");
    if (!plane_) plane_ = Sprite::createEmpty();
    plane_->setPosition({-300, 75});
    addChild(plane_);
    someObject->addObject(plane_);
    planeActions_ = Array::create();
    // One action is replayed at every pass. It lasts 1 second and the timer fires every 10, so it
    // has ended before it is run again.
    planeActions_->addObject(MoveBy::create(1.0f, {w + 600, 0}));
    schedule(&Game_BG::airPlane, 10.0f);

    if (auto* ship = Sprite::create("level/enemyShip.png")) {
        ship->setAnchorPoint({0.5f, 0});
        ship->setPosition({w / 2, h - 218});
        // A single slow drift: on a screen 800 wide this is 1.6 units a second.
        ship->runAction(MoveBy::create(500.0f, {-w, 0}));
        addChild(ship);
        someObject->addObject(ship);
    }
}

void Game_BG::CreateSkyBg() {
    isRight = 1;
    const float w = visible_.width;
    if (auto* right = Sprite::create("level/airTile.png")) {
        right->setAnchorPoint({1, 0});
        right->setPosition({w, 0});
        addChild(right);
    }
    if (auto* left = Sprite::create("level/airTile.png")) {
        left->setAnchorPoint({0, 0});
        left->setFlipX(true);
        left->setPosition({0, 0});
        addChild(left);
    }
    if (auto* bottom = Sprite::create("level/airTileBottom.png")) {
        bottom->setAnchorPoint({0.5f, 0});
        bottom->setPosition({w / 2, 0});
        addChild(bottom);
    }
    skyActions_ = Array::create();
    // Each sway takes 10 seconds, out and back, and skyRote fires every 13, so one has ended
    // before the next begins. The 350 degrees of the second mirror the 10 of the first.
    skyActions_->addObject(Sequence::create({RotateTo::create(5.0f, 10), RotateTo::create(5.0f, 0)}));
    skyActions_->addObject(Sequence::create({RotateTo::create(5.0f, 350), RotateTo::create(5.0f, 0)}));
    if (bg_) someObject->addObject(bg_);
    schedule(&Game_BG::skyRote, 13.0f);
}

// isRight flips at each call, so the sways alternate, starting with entry 0 because CreateSkyBg
// sets it to 1.
void Game_BG::skyRote(float) {
    skyIsRote = !skyIsRote;
    if (bg_ && skyActions_) bg_->runAction(skyActions_->at<Action>(isRight == 1 ? 0 : 1));
    isRight = !isRight;
}

// Scheduled for content 5 alone. Once the battle is decided it stops the actions on this layer,
// the hover among them, and clearing stopHover_ makes that happen once. The sway runs on bg_ and
// is not touched.
void Game_BG::update(float) {
    if (!stopHover_ || isWin == 0) return;
    stopAllActions();
    stopHover_ = false;
}

// Draws 0 to 39 give an explosion, the rest a burst in slot 0. The second burst has a draw of its
// own, so it can join either.
void Game_BG::someCartoon(float) {
    const int d = static_cast<int>(r01() * 100);
    if (d < 40)
        explosion();
    else
        fireBg();
    if (r01() * 100 <= 60) fireBg1();
}

// explosion_ holds one sprite at a time. The fades take 2.01 seconds and someCartoon fires every
// 3, so the last one is gone before the pointer is overwritten; a longer fade would break that.
void Game_BG::explosion() {
    explosion_ = Sprite::create("level/explosion.png");
    if (!explosion_) explosion_ = Sprite::createEmpty();
    explosion_->setAnchorPoint({0.5f, 0});
    explosion_->setPosition({r01() * 600 + 100, 285});
    addChild(explosion_);
    explosion_->runAction(Sequence::create(
        {FadeIn::create(0.01f), FadeOut::create(2.0f), CallFunc::create(this, &Game_BG::explosionCallFunc)}));
}

void Game_BG::explosionCallFunc() {
    if (!explosion_) return;
    explosion_->removeFromParent();
    // Cleared so that currentExplosion does not hand out a removed sprite.
    explosion_ = nullptr;
}

void Game_BG::startBurst(Burst& burst) {
    burst.shots = static_cast<int>(r01() * 6 + 4);
    const float startX = r01() * 600 + 100;
    burst.start = {startX, 350};
    const float endX = r01() * 600 + 100;
    burst.end = {endX, visible_.height + 100};
}

void Game_BG::fireBg() {
    startBurst(bursts_[0]);
    schedule(&Game_BG::fireUpdate, 0.3f);
}

void Game_BG::fireBg1() {
    startBurst(bursts_[1]);
    schedule(&Game_BG::fireUpdate1, 0.3f);
}

void Game_BG::fireUpdate(float) { fireBurst(bursts_[0], &Game_BG::fireUpdate); }
void Game_BG::fireUpdate1(float) { fireBurst(bursts_[1], &Game_BG::fireUpdate1); }

// self must be the method that was scheduled for this burst, or unschedule would leave its timer
// running. A tracer that could not be made still counts, so the burst ends regardless.
void Game_BG::fireBurst(Burst& burst, void (Game_BG::*self)(float)) {
    if (auto* tracer = BullteBg::create(burst.start, burst.end)) addChild(tracer);
    burst.done += 1;
    if (burst.done >= burst.shots) {
        burst.done = 0;
        unschedule(self);
    }
}

void Game_BG::airPlane(float) {
    if (!plane_ || !planeActions_) return;
    // Every pass starts again left of the screen: at a width of 800 the plane flies from -186 to
    // 1214 and ends out of sight on the right.
    plane_->setPosition({-186, 75});
    plane_->runAction(planeActions_->at<Action>(0));
}
