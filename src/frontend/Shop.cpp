/*
 * Builds the shop scene and switches between its pages. Shop owns the backdrop, the tabs, the Back
 * button and the coin counter, and keeps one page under page_, starting with the guns. A tap
 * reaches menu_back, which picks a page by the sender's tag, and showPage swaps it in. The pages
 * sell goods by changing globals, and update brings the counter into line with Coin on every
 * frame. The strike preview works through shared global lists, so finished shells are swept here
 * and two of the lists are emptied when the scene exits.
 */
#include "frontend/Shop.h"

#include "engine/base/Array.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/AudioEngine.h"
#include "engine/resources/TextureCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"
#include "frontend/GuanKa.h"
#include "frontend/Shop_BS.h"
#include "frontend/Shop_Gift.h"
#include "frontend/Shop_Gun.h"
#include "hud/FenShu.h"
#include "state/RemoveWhere.h"
#include "state/globals.h"
#include "support/KongXi.h"

namespace {

// Loaded through the texture cache before the first page is built, so that later page switches
// find these pictures in memory.
constexpr const char* kPreloads[] = {"tx/bs_tx.png",   "bt/kongxi.png",   "bt/hedan.png",
                                     "tx/hbhb.jpg",    "UI/dj_shu.png",   "UI/dj_tile.png",
                                     "UI/shopInt.png", "UI/armorzhi.png", "UI/shopCount.png"};

// How one tab looks. Index 0 shows first and index 1 shows second, but which of them means "off"
// differs: the gun tab is off at 0, the strike and item tabs are off at 1.
struct TabLook {
    int tag;
    engine::Point position;
    const char* first;
    const char* second;
    bool firstIsOff;  // the "off" look is drawn at 0.9
};
constexpr TabLook kGunsLook = {Shop::kGunsTab, {200, 441}, "UI/gun_B.png", "UI/gun_B1.png", true};
constexpr TabLook kStrikesLook = {Shop::kStrikesTab, {488, 441}, "UI/bs_B1.png", "UI/bs_B.png", false};
constexpr TabLook kItemsLook = {Shop::kItemsTab, {344, 441}, "UI/dj_B1.png", "UI/dj_B.png", false};
constexpr engine::Point kBackPosition = {765, 443};
constexpr engine::Point kCoinPosition = {685, 442};
constexpr int kPageZ = 1;
constexpr int kCoinZ = 10;

}  // namespace

engine::Scene* Shop::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (Shop* layer = Shop::create()) scene->addChild(layer);
    return scene;
}

Shop* Shop::create() { return engine::createAndInit(new Shop()); }

// Only a failing base init makes this fail; a missing picture, page or counter is left out and its
// pointer stays null.
bool Shop::init() {
    if (!Select::init()) return false;
    if (engine::Sprite* bg = engine::Sprite::create("UI/shop_bg.jpg")) {
        bg->setPosition(size_.width / 2, size_.height / 2);
        addChild(bg);
    }
    init_tex();
    init_Button();
    page_ = Shop_Gun::create();
    if (page_) addChild(page_, kPageZ);
    // The counter is the inherited fenshu_, which updatefs() refreshes. At depth 10 it stays above
    // each page, as pages go in at depth 1.
    if ((fenshu_ = FenShu::create(0, Coin))) {
        fenshu_->setPosition(kCoinPosition);
        addChild(fenshu_, kCoinZ);
    }
    setKeypadEnabled(true);
    scheduleUpdate();
    return true;
}

void Shop::init_tex() {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (const char* path : kPreloads) cache->addImage(path);
}

void Shop::init_Button() {
    auto makeTab = [this](const TabLook& look) -> engine::MenuItemToggle* {
        engine::MenuItemImage* first = engine::MenuItemImage::create(look.first);
        engine::MenuItemImage* second = engine::MenuItemImage::create(look.second);
        // Only the unselected look is shrunk, so the open tab stands out at full size.
        if (engine::MenuItemImage* off = look.firstIsOff ? first : second) off->setScale(0.9f);
        engine::MenuItemToggle* toggle =
            engine::MenuItemToggle::create(this, &Shop::menu_back, {first, second});
        if (!toggle) return nullptr;
        toggle->setTag(look.tag);
        toggle->setPosition(look.position);
        // Index 1 on all three tabs means guns on, strikes off and items off, which matches the
        // gun page that init() opens.
        toggle->setSelectedIndex(1);
        return toggle;
    };
    guns_ = makeTab(kGunsLook);
    strikes_ = makeTab(kStrikesLook);
    items_ = makeTab(kItemsLook);

    // The pressed look grows from the corner: this button is not re-centred.
    engine::Sprite* normal = engine::Sprite::create("UI/shop_back.png");
    engine::Sprite* pressed = engine::Sprite::create("UI/shop_back.png");
    if (pressed) pressed->setScale(1.1f);
    if ((back_ = engine::MenuItemSprite::create(normal, pressed, this, &Shop::menu_back))) {
        back_->setTag(kBack);
        back_->setPosition(kBackPosition);
    }

    engine::Menu* menu = engine::Menu::create();
    for (engine::MenuItem* item :
         {static_cast<engine::MenuItem*>(guns_), static_cast<engine::MenuItem*>(strikes_),
          static_cast<engine::MenuItem*>(items_), static_cast<engine::MenuItem*>(back_)})
        if (item) menu->addChild(item);
    menu->setPosition(0, 0);
    addChild(menu);
}

// Gives null for the Back tag and for unknown tags, and also for a tab that could not be made.
engine::MenuItemToggle* Shop::tab(int tag) const {
    switch (tag) {
        case kGunsTab:
            return guns_;
        case kStrikesTab:
            return strikes_;
        case kItemsTab:
            return items_;
        default:
            return nullptr;
    }
}

template <typename Page>
void Shop::showPage(unsigned guns, unsigned items, unsigned strikes) {
    // All three indices are set on each switch, so the tabs agree with the page whatever they
    // showed before the tap.
    if (guns_) guns_->setSelectedIndex(guns);
    if (items_) items_->setSelectedIndex(items);
    if (strikes_) strikes_->setSelectedIndex(strikes);
    // The old page leaves before the new one is built: the strike page's
    // previews take their places in the shared lists as they are made.
    if (page_) page_->removeFromParent();
    // A failed create leaves page_ null instead of pointing at the removed page, and the next
    // switch copes with that.
    if ((page_ = Page::create())) addChild(page_, kPageZ);
}

void Shop::menu_back(engine::Ref* sender) {
    if (MUSIC_IS_PLAY) engine::AudioEngine::getInstance()->playEffect("audio/effect/button.mp3");
    switch (static_cast<engine::Node*>(sender)->getTag()) {
        case kGunsTab:
            showPage<Shop_Gun>(1, 1, 1);
            break;
        case kStrikesTab:
            // The arguments run guns, items, strikes. Here 0, 1, 0 turns guns off, items off and
            // strikes on, because the strike tab is lit at index 0.
            showPage<Shop_BS>(0, 1, 0);
            break;
        case kItemsTab:
            showPage<Shop_Gift>(0, 0, 1);
            break;
        case kBack:
            engine::Director::getInstance()->replaceScene(GuanKa::scene());
            break;
        default:
            break;
    }
}

// Leaves the same way as the Back button, but without the click sound.
void Shop::keyBackClicked() { engine::Director::getInstance()->replaceScene(GuanKa::scene()); }

void Shop::update(float) {
    updatefs();
    removeFinishedShells();
}

// A shell counts as finished when alive() is 0. Its update is stopped before it leaves its parent.
void Shop::removeFinishedShells() {
    // The air-raid preview's shells, once burst.
    removeWhere<KongXi>(
        KX_BT, [](KongXi* shell) { return shell->alive() == 0; },
        [](KongXi* shell) {
            shell->unscheduleUpdate();
            shell->removeFromParent();
        });
}

// These lists are global and outlive the scene, so they are emptied here lest the next scene find
// this one's entries. Either may be null.
void Shop::onExit() {
    if (npc_arr) npc_arr->removeAllObjects();
    if (layer_arr) layer_arr->removeAllObjects();
    Select::onExit();
}
