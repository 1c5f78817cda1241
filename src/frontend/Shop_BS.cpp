/*
 * Runs the strike page: two items for sale above live previews of each strike. The previews are
 * registered in the global layer_arr while the page is up, and onExit takes them out again. Taps
 * go through menu_back to the shared buyOne, and a timer moves the glint between the two pictures
 * every five seconds.
 */
#include "frontend/Shop_BS.h"

#include "engine/base/Array.h"
#include "engine/base/Random.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/AudioEngine.h"
#include "frontend/HB_show.h"
#include "frontend/KX_show.h"
#include "frontend/ShopPage.h"
#include "hud/ShineEffect.h"
#include "state/create_scale_item.h"
#include "state/globals.h"

namespace {

// Rows must stay in tag order, since menu_back turns a tag into a row by subtracting
// kNuclearStrike: 9 gives row 0, 10 gives row 1.
const ShopItem kForSale[Shop_BS::kItems] = {
    {Shop_BS::kNuclearStrike, 1500, &hb_shu, {200, 57}, {301, 195}, {313, 195}},
    {Shop_BS::kAirRaid, 1000, &kx_shu, {598, 57}, {694, 195}, {706, 195}},
};

constexpr engine::Point kShinePlaces[2] = {{132, 48}, {530, 48}};

}  // namespace

Shop_BS* Shop_BS::create() { return engine::createAndInit(new Shop_BS()); }

bool Shop_BS::init() {
    if (!Select::init()) return false;
    // The previews go in before the page picture so that it is drawn over them.
    addPreviews();
    if (engine::Sprite* page = engine::Sprite::create("UI/bs_bg.png")) {
        page->setPosition(size_.width / 2, size_.height / 2 - 30);
        addChild(page);
    }
    for (int slot = 0; slot < kItems; ++slot)
        counts_[slot] = addItemSlot(this, kForSale[slot],
                                    create_scale_item(buyImageOf(kForSale[slot]), this, &Shop_BS::menu_back));
    if ((shine_ = ShineEffect::create(1, 143))) {
        shine_->setPosition(kShinePlaces[0]);
        addChild(shine_, 100);
    }
    schedule(&Shop_BS::shinePos, 5.0f);
    return true;
}

void Shop_BS::addPreviews() {
    // The blasts shake the first entry of layer_arr and the bursts swell the second.
    if ((hbShow_ = HB_show::create())) {
        hbShow_->setPosition(-198, 22);
        addChild(hbShow_);
        if (layer_arr) layer_arr->addObject(hbShow_);
    }
    if ((kxShow_ = KX_show::create())) {
        kxShow_->setPosition(198, 23);
        addChild(kxShow_);
        if (layer_arr) layer_arr->addObject(kxShow_);
    }
}

// Clears the shake targets before the page goes, so that layer_arr keeps no entry for a preview
// that is no longer shown.
void Shop_BS::onExit() {
    if (layer_arr) layer_arr->removeAllObjects();
    Select::onExit();
}

void Shop_BS::menu_back(engine::Ref* sender) {
    if (MUSIC_IS_PLAY) engine::AudioEngine::getInstance()->playEffect("audio/effect/button.mp3");
    auto* button = static_cast<engine::Node*>(sender);
    const int slot = button->getTag() - kNuclearStrike;
    if (slot >= 0 && slot < kItems) buyOne(kForSale[slot], counts_[slot], {}, button);
}

void Shop_BS::shinePos(float) {
    if (!shine_) return;
    // Draws 0 to 50 pick the first picture and 51 to 99 the second, so the split is 51 to 49.
    const int r = static_cast<int>(engine::random01() * 100);
    shine_->setPosition(kShinePlaces[r <= 50 ? 0 : 1]);
}
