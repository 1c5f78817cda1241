/*
 * Builds a small playable stage: a layer that passes one finger to a gun and its reticle, and a
 * fixture that runs it frame by frame. SetUp fills the global lists, installs the null audio
 * backend and starts the scene; equip then adds the pair, and the touch helpers reach it through
 * the dispatcher and the layer. Until equip is called both pointers are null and touches do
 * nothing.
 */
#include "weapons/BattleStage.h"

#include "engine/base/Array.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "state/globals.h"
#include "weapons/AIM_SG.h"
#include "weapons/Aim_HJ.h"
#include "weapons/Aim_size1.h"
#include "weapons/Player1.h"
#include "weapons/Player2.h"
#include "weapons/Player3.h"

using namespace engine;

StageLayer* StageLayer::create() {
    auto* layer = new StageLayer();
    if (layer->init()) {
        layer->setTouchEnabled(true);
        layer->scheduleUpdate();
        return static_cast<StageLayer*>(layer->autorelease());
    }
    layer->release();
    return nullptr;
}

bool StageLayer::touchBegan(Touch* touch, Event* event) {
    if (gun) gun->touchBegan(touch, event);
    if (aim) aim->touchBegan(touch, event);
    // Claims the touch, so that its moves and its end are delivered here as well.
    return true;
}

void StageLayer::touchMoved(Touch* touch, Event* event) {
    if (gun) gun->touchMoved(touch, event);
    if (aim) aim->touchMoved(touch, event);
}

void StageLayer::touchEnded(Touch* touch, Event* event) {
    if (gun) gun->touchEnded(touch, event);
    if (aim) aim->touchEnded(touch, event);
}

void StageLayer::update(float /*dt*/) {
    // This overwrites a target set by hand on every frame; a test that needs a fixed one clears
    // aim first.
    if (gun && aim) gun->setTarget(aim->getPosition());
}

void BattleStage::SetUp() {
    Director* director = Director::getInstance();
    director->resetForTests();
    FileUtils::getInstance()->setResourceRoot(KORDO_RES_DIR);
    resetGlobals();
    // The globals are raw pointers that hold no reference, so each list is retained by hand to
    // outlive the autorelease pool.
    for (Array** list : {&npc_arr, &DZ_k_arr, &layer_arr, &HJ_tx_arr, &player_arr, &flare_arr, &HB_arr,
                         &HBTX_arr, &HBTX_shan, &someObject, &KX_BT}) {
        *list = Array::create();
        (*list)->retain();
    }
    // The engine is handed over and audio merely observes it, so the pointer must not be used
    // after TearDown.
    audio = static_cast<NullAudioEngine*>(AudioEngine::setInstance(std::make_unique<NullAudioEngine>()));
    seedRandom(1);
    scene = Scene::create();
    layer = StageLayer::create();
    scene->addChild(layer);
    director->runWithScene(scene);
    step();
}

void BattleStage::TearDown() {
    // The director is reset first, while the lists and the audio backend that the nodes work with
    // are still in place.
    Director::getInstance()->resetForTests();
    resetGlobals();
    AudioEngine::setInstance(nullptr);
}

void BattleStage::step(int frames) {
    for (int i = 0; i < frames; ++i) Director::getInstance()->stepFrame();
}

// 0.32 s is 19.2 frames and runs 19. Adding a half before the cast also keeps a product just under
// a whole number from losing a frame.
void BattleStage::stepSeconds(double seconds) { step(static_cast<int>(seconds * 60 + 0.5)); }

void BattleStage::down(Point p) { Director::getInstance()->getTouchDispatcher()->touchesBegan(1, p); }
void BattleStage::move(Point p) { Director::getInstance()->getTouchDispatcher()->touchesMoved(1, p); }
void BattleStage::up(Point p) { Director::getInstance()->getTouchDispatcher()->touchesEnded(1, p); }

void BattleStage::equip(int size) {
    if (layer->gun) layer->gun->removeFromParent();
    if (layer->aim) layer->aim->removeFromParent();
    player_size = size;
    TextureCache* cache = TextureCache::getInstance();
    const Rect mgFrame(0, 0, 114.75f, 167);
    switch (size) {
        case 0:
        case 1:
            layer->gun = Player1::createWithSpriteFrame(
                SpriteFrame::create(size ? "gun/gold_90.png" : "gun/90.png", mgFrame), size);
            layer->aim = Aim_size1::createWithSpriteFrame(
                SpriteFrame::create("gun/aim.png", Rect(0, 0, 50, 50)), size);
            break;
        case 2:
        case 3:
            layer->gun = Player2::createWithTexture(
                cache->addImage(size == 2 ? "gun/pao5.png" : "gun/pao1_5.png"), size);
            layer->aim = Aim_HJ::createWithTexture(cache->addImage("gun/AT_nor.png"));
            break;
        // Any other size gives the shotgun, built with 4 whatever was passed, while player_size
        // keeps the caller's value.
        default:
            layer->gun = Player3::createWithTexture(cache->addImage("gun/pao3_5.png"), 4);
            layer->aim = AIM_SG::createWithTexture(cache->addImage("gun/sq_aim.png"));
    }
    ASSERT_NE(layer->gun, nullptr);
    ASSERT_NE(layer->aim, nullptr);
    layer->gun->setBattleLayer(layer);
    // A frame 167 high puts the gun's centre at y 33.4, so its lower part hangs below the screen.
    layer->gun->setPosition(400, layer->gun->getContentSize().height / 5);
    layer->addChild(layer->gun, 2000);
    layer->aim->setPosition(400, 240);
    layer->addChild(layer->aim, 1000);
    layer->aim->setBattleLayer(layer);
}
