/*
 * Sends touches by hand through the dispatcher to scale buttons, MyMenu and MyScrollView, and
 * checks who received them. The fixture runs one scene with two layers: Screen, whose handler
 * records the tag of the item that fired, and Below, which claims and swallows what reaches it. A
 * tap therefore shows up either as a tag in pressed or as a count in began. Tests hang their own
 * menus on the screen and read these records right after the tap.
 */
#include <gtest/gtest.h>

#include "app/GameFixture.h"
#include "engine/base/Array.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "state/MyMenu.h"
#include "state/MyScrollView.h"
#include "state/create_scale_item.h"

namespace {

// A screen with one handler per button, as the game's layers have.
class Screen : public engine::Layer {
public:
    static Screen* create() { return engine::createAndInit(new Screen()); }
    // The cast is unchecked, so hook this handler only to senders that are nodes, as menu items
    // are. The tag tells which button fired, in order of firing.
    void menu_back(engine::Ref* sender) { pressed.push_back(static_cast<engine::Node*>(sender)->getTag()); }
    std::vector<int> pressed;
};

// Whatever lies under the menus: takes every touch that reaches it.
class Below : public engine::Layer {
public:
    static Below* create() { return engine::createAndInit(new Below()); }
    // The comma counts the touch first and then returns true, which claims it.
    bool touchBegan(engine::Touch*, engine::Event*) override { return ++began, true; }
    void registerWithTouchDispatcher() override {
        // Priority 0 comes after the menus and the last argument swallows, so began grows only for
        // touches that no menu kept.
        engine::Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, 0, true);
    }
    int began = 0;
};

class UiHelpers : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The tests' numbers rest on this size of 100 by 40.
        addPicture("UI/button.png", 100, 40);
        scene_ = engine::Scene::create();
        screen_ = Screen::create();
        below_ = Below::create();
        below_->setTouchEnabled(true);
        scene_->addChild(below_);
        scene_->addChild(screen_);
        director()->runWithScene(scene_);
    }
    engine::Scene* scene_ = nullptr;
    Screen* screen_ = nullptr;
    Below* below_ = nullptr;

    // Begin and end share one id and one point with no frame between them, so callers can check
    // the outcome at once.
    void tap(engine::Point at) {
        director()->getTouchDispatcher()->touchesBegan(0, at);
        director()->getTouchDispatcher()->touchesEnded(0, at);
    }
};

TEST_F(UiHelpers, ScaleItemPressedImageIsTenPercentLargerAndCentred) {
    EXPECT_EQ(create_scale_item("UI/missing.png", screen_, &Screen::menu_back), nullptr);

    engine::MenuItemSprite* item = create_scale_item("UI/button.png", screen_, &Screen::menu_back);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), engine::Size(100, 40));
    engine::Node* pressed = item->getSelectedImage();
    ASSERT_NE(pressed, nullptr);
    EXPECT_NE(pressed, item->getNormalImage());
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    // A factor of 1.1 makes 100 by 40 into 110 by 44. The extra 10 and 4 are split evenly around
    // the centre, which puts the origin at -5 and -2.
    const engine::Rect drawn = pressed->boundingBox();
    EXPECT_FLOAT_EQ(drawn.origin.x, -5.0f);
    EXPECT_FLOAT_EQ(drawn.origin.y, -2.0f);
    EXPECT_FLOAT_EQ(drawn.size.width, 110.0f);
    EXPECT_FLOAT_EQ(drawn.size.height, 44.0f);
    EXPECT_EQ(item->getNormalImage()->boundingBox(), engine::Rect(0, 0, 100, 40));

    // In a menu: pressed look under the finger, the handler reads the tag on release.
    item->setTag(10);
    engine::Menu* menu = engine::Menu::create(item, nullptr);
    menu->setPosition(400, 144);
    screen_->addChild(menu);
    // The point lies 20 right of and 6 above the menu's origin, well within the button.
    director()->getTouchDispatcher()->touchesBegan(0, {420, 150});
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    director()->getTouchDispatcher()->touchesEnded(0, {420, 150});
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(screen_->pressed, std::vector<int>{10});
}

TEST_F(UiHelpers, MyMenuTakesTouchesOnlyWithinTheBand) {
    struct Case {
        float parentY, ownY;
        bool takes;
    };
    // The sum of both heights decides, with 0 and 290 still inside: 200 + 90 is taken, 200 + 90.5
    // is not. In the case of -300 and 10 the menu's own y lies in the band, but the sum of -290
    // does not.
    constexpr Case kCases[] = {
        {0, 0, true},        {-100, 100, true}, {200, 90, true},   {290, 0, true},
        {200, 90.5f, false}, {0, -0.5f, false}, {-300, 10, false}, {400, 0, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.parentY << " + " << c.ownY);
        engine::Node* container = engine::Node::create();
        container->setPosition(0, c.parentY);
        engine::MenuItemSprite* item = create_scale_item("UI/button.png", screen_, &Screen::menu_back);
        item->setTag(21);
        MyMenu* menu = MyMenu::create(item, nullptr);
        ASSERT_NE(menu, nullptr);
        menu->setPosition(400, c.ownY);
        container->addChild(menu);
        screen_->addChild(container);
        // Screen and Below serve all the cases, so their records start afresh for each.
        screen_->pressed.clear();
        below_->began = 0;

        // The touch is on the button wherever the band test puts it.
        tap(engine::Point(400, c.parentY + c.ownY));
        EXPECT_EQ(screen_->pressed.size(), c.takes ? 1u : 0u);
        EXPECT_EQ(below_->began, c.takes ? 0 : 1);  // refused touches go on below
        EXPECT_EQ(menu->getState(), engine::Menu::State::Waiting);
        // Without this the old menu would stay on the screen and could take a later tap; the first
        // two cases both tap at y 0.
        container->removeFromParent();
    }
}

TEST_F(UiHelpers, MyMenuIsMadeFromAListOrAnArray) {
    engine::Array* items = engine::Array::create();
    for (int tag : {1, 2}) {
        engine::MenuItemSprite* item = create_scale_item("UI/button.png", screen_, &Screen::menu_back);
        item->setTag(tag);
        // The buttons stand at y 60 and 120 and are 40 high, so they don't overlap and a tap at
        // 120 can only mean tag 2.
        item->setPosition(0, 60.0f * static_cast<float>(tag));
        items->addObject(item);
    }
    MyMenu* fromArray = MyMenu::createWithArray(items);
    ASSERT_NE(fromArray, nullptr);
    EXPECT_EQ(fromArray->getChildrenCount(), 2u);
    fromArray->setPosition(200, 0);
    screen_->addChild(fromArray);
    tap({200, 120});
    EXPECT_EQ(screen_->pressed, std::vector<int>{2});

    // An empty list is allowed and gives a menu without children, not a null pointer.
    MyMenu* empty = MyMenu::create(nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
}

TEST_F(UiHelpers, MyScrollViewDragsAtTheMenusPriorityWithoutSwallowing) {
    // A swallowing panel at a priority above the scroll view's default: only a
    // view at the menus' priority sees the touch before it.
    struct Panel : Below {
        void registerWithTouchDispatcher() override {
            engine::Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, -100, true);
        }
    };
    // Built directly because the inherited create() would make a plain Below at priority 0.
    Panel* panel = engine::createAndInit(new Panel());
    panel->setTouchEnabled(true);
    scene_->addChild(panel);

    engine::Node* rows = engine::Node::create();
    rows->setContentSize({400, 900});
    engine::MenuItemSprite* item = create_scale_item("UI/button.png", screen_, &Screen::menu_back);
    item->setTag(5);
    MyMenu* row = MyMenu::create(item, nullptr);
    row->setPosition(200, 100);
    rows->addChild(row);
    // The rows are 900 high in a window of 290, which leaves 610 to scroll.
    MyScrollView* view = MyScrollView::create({400, 290}, rows);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getContainer(), rows);
    view->setDirection(engine::ScrollView::Direction::Vertical);
    view->setPosition(0, 0);
    screen_->addChild(view);
    frames(1);
    EXPECT_TRUE(director()->getTouchDispatcher()->isRegistered(view));

    // A tap on the row still reaches the row's button.
    tap({200, 100});
    // The button fires although the view is registered for the same touch, so the view has not
    // swallowed it.
    EXPECT_EQ(screen_->pressed, std::vector<int>{5});

    // A drag that starts on the row moves the list.
    const float before = rows->getPositionY();
    engine::TouchDispatcher* touches = director()->getTouchDispatcher();
    touches->touchesBegan(0, {200, 100});
    // The finger goes from y 100 down to -100 in ten steps of 20, with a frame after each. Only
    // the fact that the rows moved is checked, not how far.
    for (int step = 1; step <= 10; ++step) {
        touches->touchesMoved(0, {200, 100 - 20.0f * static_cast<float>(step)});
        frames(1);
    }
    touches->touchesEnded(0, {200, -100});
    EXPECT_NE(rows->getPositionY(), before);

    // Leaving the scene must also end the registration, or touches would still be sent to a view
    // that is gone.
    view->removeFromParent();
    EXPECT_FALSE(director()->getTouchDispatcher()->isRegistered(view));
}

}  // namespace
