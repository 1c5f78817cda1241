#include "weapons/BattleStage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/globals.h"
#include "engine/base/Array.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "weapons/AIM_SG.h"
#include "weapons/Aim_HJ.h"
#include "weapons/Aim_size1.h"
#include "weapons/Player1.h"
#include "weapons/Player2.h"
#include "weapons/Player3.h"

using namespace engine;

namespace {

struct Picture {
    std::string path;
    int width, height;
};

// Pictures of the sizes the units cut from, so the stage needs no generated resource pack.
std::vector<Picture> pictures() {
    std::vector<Picture> all;
    constexpr float strip[9] = {237, 200, 164.75f, 126, 114.75f, 116.5f, 156.75f, 204.75f, 249.75f};
    constexpr int launcher[9][2] = {{268, 161}, {227, 165}, {181, 167}, {128, 170}, {97, 169},
                                    {124, 170}, {177, 168}, {224, 165}, {265, 161}};
    constexpr int shotgun[9][2] = {{329, 179}, {329, 175}, {313, 174}, {292, 176}, {297, 175},
                                   {292, 176}, {313, 174}, {329, 175}, {333, 179}};
    for (int d = 1; d <= 9; ++d) {
        const int w = static_cast<int>(4 * strip[d - 1] + 1);
        all.push_back({"gun/" + std::to_string(40 + 10 * d) + ".png", w, 167});
        all.push_back({"gun/gold_" + std::to_string(40 + 10 * d) + ".png", w, 167});
        all.push_back({"gun/pao" + std::to_string(d) + ".png", launcher[d - 1][0], launcher[d - 1][1]});
        all.push_back({"gun/pao1_" + std::to_string(d) + ".png", launcher[d - 1][0], launcher[d - 1][1]});
        all.push_back({"gun/pao3_" + std::to_string(d) + ".png", shotgun[d - 1][0], shotgun[d - 1][1]});
    }
    const std::vector<Picture> rest = {
        {"gun/aim.png", 50, 50},
        {"gun/AT_nor.png", 80, 80},
        {"gun/AT_shoot.png", 80, 80},
        {"gun/sq_aim.png", 100, 100},
        {"gun/fire.png", 64, 64},
        {"gun/zd.png", 8, 16},
        {"gun/zd_fire.png", 8, 64},
        {"tx/hj_tx.png", 896, 128},
        {"tx/hp_low.png", 800, 480},
        {"level/fireBg.png", 16, 64},
        {"UI/shopInt.png", 130, 16},
        {"UI/armorzhi.png", 80, 8},
        {"UI/game_int.png", 110, 12},
        {"UI/shopCount.png", 90, 9},
        {"UI/continuousNum.png", 300, 18},
        {"UI/continuousTile.png", 100, 30},
        {"UI/warningTile.png", 800, 40},
        {"UI/warning.png", 300, 80},
        {"UI/triangle.png", 40, 40},
        {"UI/shine.jpg", 40, 120},
        {"UI/goal.png", 200, 16},
        {"UI/killBlood.png", 200, 16},
        {"UI/mercenaryUpdateBlood.jpg", 100, 8},
    };
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
}

// Written once per test run into a temporary folder that goes with the process.
class PictureFolder {
public:
    PictureFolder()
        : dir_(std::filesystem::temp_directory_path() / ("kordo-stage-" + std::to_string(getpid()))) {
        for (const Picture& p : pictures()) {
            const std::filesystem::path file = dir_ / p.path;
            std::filesystem::create_directories(file.parent_path());
            SDL_Surface* surface =
                SDL_CreateRGBSurfaceWithFormat(0, p.width, p.height, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 180, 60, 255));
            if (file.extension() == ".jpg")
                IMG_SaveJPG(surface, file.c_str(), 90);
            else
                IMG_SavePNG(surface, file.c_str());
            SDL_FreeSurface(surface);
        }
    }
    ~PictureFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::string path() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
};

std::string pictureRoot() {
    static const PictureFolder folder;
    return folder.path();
}

}  // namespace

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
    if (gun && aim) gun->setTarget(aim->getPosition());
}

void BattleStage::SetUp() {
    Director* director = Director::getInstance();
    director->resetForTests();
    FileUtils::getInstance()->setResourceRoot(pictureRoot());
    resetGlobals();
    for (Array** list : {&npc_arr, &DZ_k_arr, &layer_arr, &HJ_tx_arr, &player_arr, &flare_arr, &HB_arr,
                         &HBTX_arr, &HBTX_shan, &someObject, &KX_BT}) {
        *list = Array::create();
        (*list)->retain();
    }
    audio = static_cast<NullAudioEngine*>(AudioEngine::setInstance(std::make_unique<NullAudioEngine>()));
    seedRandom(1);
    scene = Scene::create();
    layer = StageLayer::create();
    scene->addChild(layer);
    director->runWithScene(scene);
    step();
}

void BattleStage::TearDown() {
    Director::getInstance()->resetForTests();
    resetGlobals();
    AudioEngine::setInstance(nullptr);
}

void BattleStage::step(int frames) {
    for (int i = 0; i < frames; ++i) Director::getInstance()->stepFrame();
}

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
        default:
            layer->gun = Player3::createWithTexture(cache->addImage("gun/pao3_5.png"), 4);
            layer->aim = AIM_SG::createWithTexture(cache->addImage("gun/sq_aim.png"));
    }
    ASSERT_NE(layer->gun, nullptr);
    ASSERT_NE(layer->aim, nullptr);
    layer->gun->setBattleLayer(layer);
    layer->gun->setPosition(400, layer->gun->getContentSize().height / 5);
    layer->addChild(layer->gun, 2000);
    layer->aim->setPosition(400, 240);
    layer->addChild(layer->aim, 1000);
    layer->aim->setBattleLayer(layer);
}
