/*
 * Wraps the engine's factories so that a failed creation comes back as null, which callers must
 * check. The button has two forms, chosen when compiling: without the menu headers,
 * addBattleButton keeps its signature and gives null.
 */
#include "battle/BattleWidgets.h"

#include "battle/Game_Layer.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

#if __has_include("app/create_scale_item.h") && __has_include("engine/ui/Menu.h")
#include "app/create_scale_item.h"
#include "engine/ui/Menu.h"

Node* addBattleButton(Game_Layer* layer, const char* image, int tag, Point pos, int z) {
    MenuItem* item = create_scale_item(image, layer, &Game_Layer::menu_back);
    if (!item) return nullptr;
    item->setTag(tag);
    Menu* menu = Menu::create(item, nullptr);
    menu->setPosition(pos);
    layer->addChild(menu, z);
    // The caller gets the item, which carries the tag; the position belongs to the menu around it,
    // the layer's direct child.
    return item;
}
#else
Node* addBattleButton(Game_Layer*, const char*, int, Point, int) { return nullptr; }
#endif

ProgressTimer* createCoolDown(const char* image) {
    Sprite* grey = Sprite::create(image);
    if (!grey) return nullptr;
    // 87 of 255 leaves about a third of the picture's brightness.
    grey->setColor({87, 87, 87});
    ProgressTimer* bar = ProgressTimer::create(grey);
    if (!bar) return nullptr;
    bar->setReverseProgress(true);
    bar->setPercentage(0);
    return bar;
}

Node* createCoverSmoke() { return ParticleSystem::create("tx/Cover.plist"); }
