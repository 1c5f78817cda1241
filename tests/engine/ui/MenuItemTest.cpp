/*
 * Checks the menu items built from sprites, from image files and as toggles: which look is
 * visible, how large the item is and when its handler runs. Some tests call selected(),
 * setEnabled() or activate() directly, while others put the item in a menu and send touches
 * through the director's dispatcher. The pictures are written for each test, and their sizes
 * differ where the size has to tell one from another. The texture cache is shared between tests,
 * so it is reset after each one.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageFiles.h"
#include "engine/resources/TextureCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"

using namespace engine;

namespace {

// Reads the toggle's index in the handler, as the shop's tabs do.
struct TabReceiver : Node {
    // The cast is unchecked, so this handler may be given only to a toggle.
    void menu_back(Ref* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); }
    std::vector<unsigned> seen;
};

class MenuItemTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        images.writePng("UI/btn.png", 100, 40);
        images.writePng("UI/gun_B.png", 120, 50);
        images.writePng("UI/gun_B1.png", 130, 60);
        FileUtils::getInstance()->setResourceRoot(images.root());
    }
    void TearDown() override {
        // The scene is taken down before the cache is reset. Without the reset, a later test that
        // writes a picture under the same name could be handed the old texture.
        EngineTest::TearDown();
        TextureCache::getInstance()->resetForTests();
    }
    void tap(Point p) {
        director()->getTouchDispatcher()->touchesBegan(1, p);
        director()->getTouchDispatcher()->touchesEnded(1, p);
    }
    // The item is centred on the menu's origin, so `at` is also the point to touch for the item's
    // middle.
    Menu* place(MenuItem* item, Point at) {
        Menu* menu = Menu::create(item, nullptr);
        menu->setPosition(at);
        scene->addChild(menu);
        return menu;
    }
    engine::testing::ImageFiles images;
};

// The game's pressed look: the same picture 10 % larger, moved back so it stays centred.
TEST_F(MenuItemTest, SpriteItemKeepsImagePositionsAndDrawsThemFromTheirCorner) {
    Sprite* normal = Sprite::create("UI/btn.png");
    Sprite* pressed = Sprite::create("UI/btn.png");
    pressed->setScale(1.1f);
    // A 100 x 40 picture at 1.1 grows by 10 x 4. Moving it back by half of that, (-5, -2), keeps
    // it centred over the normal one.
    pressed->setPosition(-0.05f * 100, -0.05f * 40);
    auto* item = MenuItemSprite::create(normal, pressed);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(100, 40)) << "the normal image's size";
    // Sprites are centred on their position by default; the item moves both anchors to the corner,
    // so the offset above counts from there.
    EXPECT_EQ(normal->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(pressed->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(pressed->getPosition(), Point(-5, -2));
    Rect drawn = pressed->boundingBox();
    EXPECT_FLOAT_EQ(drawn.size.width, 110);
    EXPECT_FLOAT_EQ(drawn.size.height, 44);
    EXPECT_EQ(drawn.origin, Point(-5, -2));

    place(item, {400, 240});
    // Press and release are sent separately here, so that the look can be checked while the finger
    // is down.
    director()->getTouchDispatcher()->touchesBegan(1, {400, 240});
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    director()->getTouchDispatcher()->touchesEnded(1, {400, 240});
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(pressed->isVisible());
}

TEST_F(MenuItemTest, ImageItemFromFilesAndNothingWithoutTheNormalPicture) {
    MenuItemImage* item = MenuItemImage::create("UI/btn.png", "UI/missing.png");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(100, 40));
    EXPECT_EQ(item->getSelectedImage(), nullptr) << "a missing pressed picture only drops that look";
    // With no pressed picture to switch to, the normal one must stay visible, or the item would
    // vanish under the finger.
    item->selected();
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_EQ(MenuItemImage::create("UI/missing.png", "UI/btn.png"), nullptr);
    EXPECT_EQ(MenuItemSprite::create(nullptr), nullptr);
}

TEST_F(MenuItemTest, ToggleSwitchesToTheNextItemBeforeCallingItsHandler) {
    MenuItemImage* off = MenuItemImage::create("UI/gun_B.png");
    MenuItemImage* on = MenuItemImage::create("UI/gun_B1.png");
    // Scaled so that the size check means something: a toggle that took the scale into account
    // would be 108 x 45 instead of 120 x 50.
    off->setScale(0.9f);
    TabReceiver receiver;
    auto& seen = receiver.seen;
    MenuItemToggle* tab = MenuItemToggle::create(&receiver, &TabReceiver::menu_back, {off, on});
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->getSelectedIndex(), 0u) << "the first item unless set";
    EXPECT_EQ(tab->getContentSize(), Size(120, 50)) << "sized by the shown item, scale aside";
    EXPECT_EQ(off->getParent(), tab);
    // Half of the toggle's 120 x 50.
    EXPECT_EQ(off->getPosition(), Point(60, 25)) << "drawn at the toggle's centre";

    place(tab, {200, 441});
    tap({200, 441});
    EXPECT_EQ(seen, std::vector<unsigned>{1}) << "the handler reads the new index";
    EXPECT_EQ(tab->getContentSize(), Size(130, 60));
    EXPECT_EQ(on->getParent(), tab);
    // The item that is not shown leaves the tree, so the toggle itself has to keep it alive for
    // the next round.
    EXPECT_EQ(off->getParent(), nullptr);
    // With two items the index goes from 1 back to 0.
    tap({200, 441});
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 0})) << "and round again";

    tab->setSelectedIndex(1);
    EXPECT_EQ(tab->selectedItem(), on);
    EXPECT_EQ(seen.size(), 2u) << "setting the index calls nobody";
    tab->setSelectedIndex(5);
    EXPECT_EQ(tab->getSelectedIndex(), 1u) << "an index past the end is ignored";
}

TEST_F(MenuItemTest, ToggleShowsThePressedLookOfItsShownItem) {
    Sprite* normal = Sprite::create("UI/btn.png");
    Sprite* pressed = Sprite::create("UI/btn.png");
    auto* first = MenuItemSprite::create(normal, pressed);
    auto* second = MenuItemSprite::create(Sprite::create("UI/btn.png"));
    MenuItemToggle* toggle = MenuItemToggle::createWithItems(first, second, nullptr);
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getSubItems().size(), 2u);
    toggle->selected();
    EXPECT_TRUE(pressed->isVisible());
    toggle->unselected();
    EXPECT_FALSE(pressed->isVisible());
    // A list holding nothing but null gives no toggle at all.
    EXPECT_EQ(MenuItemToggle::create({nullptr}), nullptr);
}

TEST_F(MenuItemTest, DisabledItemShowsItsDisabledLookAndFiresNothing) {
    int fired = 0;
    // A plain node serves here, since a look need not be a sprite.
    Node* disabledLook = Node::create();
    auto* item = MenuItemSprite::create(Sprite::create("UI/btn.png"), nullptr, disabledLook);
    item->setHandler([&](Ref*) { ++fired; });
    item->setEnabled(false);
    EXPECT_TRUE(disabledLook->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    place(item, {400, 240});
    tap({400, 240});
    EXPECT_EQ(fired, 0);
    item->setEnabled(true);
    tap({400, 240});
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuItemTest, HandlerOfATargetThatIsGoneIsNotCalled) {
    struct Page : Node {
        void back(Ref*) { ++*calls; }
        // Points to a counter outside the target, so the count can still be read once the target
        // is destroyed.
        int* calls = nullptr;
    };
    struct Target : Page {};  // the handler is inherited, as a shop page's is
    int calls = 0;
    // Not autoreleased, so the test owns the one reference and release() below destroys the target
    // at once.
    auto* target = new Target();
    target->calls = &calls;
    auto* item = MenuItemSprite::create(Sprite::create("UI/btn.png"));
    // Because back() is inherited, &Target::back has the type of a Page member. setTarget() has to
    // accept a target and a handler of different classes.
    item->setTarget(target, &Target::back);
    item->activate();
    EXPECT_EQ(calls, 1);
    target->release();
    // The item is still there and activated, but the count stays at 1 because its target is gone.
    item->activate();
    EXPECT_EQ(calls, 1);
}

}  // namespace
