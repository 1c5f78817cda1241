/*
 * Empties the texture cache, requests the next screen's textures and replaces itself once they
 * have been counted in. load_Tex gets a plan holding the paths and the percentage each one is
 * worth; every load_back adds that share to progress_. update() turns progress_ into the bar and
 * marker and, at 100, changes the scene.
 */
#include "frontend/TexturnLoad.h"

#include "battle/Game_BG.h"
#include "engine/base/Array.h"
#include "engine/core/Director.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/platform/AudioEngine.h"
#include "engine/resources/TextureCache.h"
#include "frontend/GuanKa.h"
#include "frontend/LoadingLists.h"
#include "state/Navigation.h"
#include "state/globals.h"

namespace {

// IsMainMenu is read here again at the hand-over, so it must still hold the value that load_Tex
// chose the textures by.
engine::Scene* nextScene() { return IsMainMenu ? GuanKa::scene() : Game_BG::scene(); }

}  // namespace

engine::Scene* TexturnLoad::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (TexturnLoad* layer = TexturnLoad::create()) scene->addChild(layer);
    return scene;
}

void TexturnLoad::installAsLoadingScreen() { setLoadingScreenMaker(&TexturnLoad::scene); }

TexturnLoad* TexturnLoad::create() { return engine::createAndInit(new TexturnLoad()); }

bool TexturnLoad::init() {
    if (!Layer::init()) return false;
    size_ = engine::Director::getInstance()->getVisibleSize();
    // Done before this screen makes its own sprites, so their textures stay in the cache.
    engine::TextureCache::getInstance()->removeAllTextures();
    if (!IsMainMenu && MUSIC_IS_PLAY) engine::AudioEngine::getInstance()->stopAllEffects();

    if (engine::Sprite* backdrop = engine::Sprite::create("UI/loadBG.jpg")) {
        backdrop->setPosition(size_.width / 2, size_.height / 2);
        addChild(backdrop);
    }
    progress_ = 0.0f;
    if (engine::Sprite* image = engine::Sprite::create("UI/loadHP.png")) {
        bar_ = engine::ProgressTimer::create(image);
        bar_->setType(engine::ProgressTimerType::Bar);
        // Change rate (1, 0) with midpoint (0, 0) lets the bar grow in width only, from its left
        // edge.
        bar_->setBarChangeRate(engine::Point(1, 0));
        bar_->setMidpoint(engine::Point(0, 0));
        bar_->setPosition(size_.width / 2, kBarY);
        bar_->setPercentage(0);
        addChild(bar_);
    }
    marker_ = engine::Sprite::create("UI/loadZD.png");
    if (marker_) {
        marker_->setPosition(progress_ * kMarkerStep, kBarY);
        addChild(marker_);
    }
    load_Tex();
    return true;
}

void TexturnLoad::load_Tex() {
    const LoadingPlan plan = loadingPlan(IsMainMenu, player_size);
    // Must be set before the first request, because load_back adds it to the progress.
    step_ = plan.step;
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (const std::string& path : plan.textures) {
        cache->addImageAsync(path, this, &TexturnLoad::load_back);
        ++requested_;
    }
    scheduleUpdate();
    for (engine::Array* list : {layer_arr, DZ_k_arr, npc_arr, HJ_tx_arr, player_arr, flare_arr})
        if (list) list->removeAllObjects();
}

void TexturnLoad::load_back(engine::Texture2D*) {
    ++finished_;
    progress_ += step_;
}

void TexturnLoad::update(float) {
    // At 50 percent the marker stands at x = 406.5.
    if (marker_) marker_->setPosition(progress_ * kMarkerStep, kBarY);
    // progress_ stays at 100 or more in later frames; leaving_ stops a second scene change.
    if (progress_ >= 100.0f && !leaving_) {
        leaving_ = true;
        if (engine::Scene* next = nextScene()) engine::Director::getInstance()->replaceScene(next);
    }
    if (bar_) bar_->setPercentage(progress_);
}
