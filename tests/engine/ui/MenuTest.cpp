/*
 * Checks how menus turn touches into handler calls. Each button sits in a menu of its own, above a
 * receiver layer that both handles the buttons and claims the touches the menus let through. A
 * test sends presses, drags and releases to the dispatcher, then reads the recorded sender tags
 * and the count of touches that got past. Hit areas, hidden nodes, several fingers, changes to the
 * tree from inside a handler and a subclass with its own touch rule are covered.
 */
#include <gtest/gtest.h>

#include "engine/base/Array.h"
#include "engine/core/EngineFixture.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using namespace engine;

namespace {

// A box of the given size standing in for a button picture.
Node* image(float w, float h) {
    Node* n = Node::create();
    n->setContentSize(Size(w, h));
    return n;
}

// Records what the menus call.
class Receiver : public Layer {
public:
    static Receiver* create() {
        auto* r = new Receiver();
        r->init();
        r->autorelease();
        return r;
    }
    void menu_back(Ref* sender) {
        // Tags are recorded rather than pointers, so the list stays readable after a sender has
        // been destroyed.
        senders.push_back(static_cast<Node*>(sender)->getTag());
        // Runs after the tag is stored, because this hook may remove the sender's whole menu.
        if (onPress) onPress(static_cast<Node*>(sender));
    }
    // Claims every touch that reaches it, to see what the menus let through.
    bool touchBegan(Touch*, Event*) override {
        ++touchesSeen;
        return true;
    }
    std::vector<int> senders;
    int touchesSeen = 0;
    std::function<void(Node*)> onPress;
};

class MenuTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        receiver = Receiver::create();
        receiver->setTouchEnabled(true);  // priority 0, below the menus
        scene->addChild(receiver);
    }
    // A 100 x 40 button with the tag, in its own menu at `at`.
    MenuItemSprite* button(int tag, Point at, Node* parent = nullptr) {
        auto* item =
            MenuItemSprite::create(image(100, 40), image(110, 44), receiver.get(), &Receiver::menu_back);
        item->setTag(tag);
        Menu* menu = Menu::create(item, nullptr);
        // The item is centred on the menu's origin, so `at` is the middle of the button on screen.
        menu->setPosition(at);
        (parent ? parent : scene)->addChild(menu);
        return item;
    }
    // The comma operator runs press() before release().
    void tap(Point p) { press(p), release(p); }
    void press(Point p, int finger = 1) { director()->getTouchDispatcher()->touchesBegan(finger, p); }
    void drag(Point p, int finger = 1) { director()->getTouchDispatcher()->touchesMoved(finger, p); }
    void release(Point p, int finger = 1) { director()->getTouchDispatcher()->touchesEnded(finger, p); }

    RefPtr<Receiver> receiver;  // outlives a replaced scene
};

TEST_F(MenuTest, TapOnAnItemFiresItOnceWithItselfAsSender) {
    button(7, {400, 240});
    // The button covers x 350 to 450 and y 220 to 260. Both this point and the release point lie
    // inside it, so a small slip of the finger still fires.
    press({440, 255});
    EXPECT_TRUE(receiver->senders.empty()) << "nothing fires before release";
    release({445, 258});
    EXPECT_EQ(receiver->senders, std::vector<int>{7});
    EXPECT_EQ(receiver->touchesSeen, 0) << "the menu swallows what it claims";
}

TEST_F(MenuTest, ItemAtTheOriginIsCentredOnTheMenuAndEdgesCount) {
    button(1, {400, 240});
    // A 100 x 40 button around (400, 240) reaches from (350, 220) to (450, 260). Both corners hit,
    // while x 349 and y 261, one unit further out, miss.
    struct Case {
        Point at;
        bool hits;
    };
    for (Case c : {Case{{350, 220}, true}, Case{{450, 260}, true}, Case{{349, 240}, false},
                   Case{{400, 261}, false}, Case{{400, 240}, true}}) {
        receiver->senders.clear();
        tap(c.at);
        EXPECT_EQ(receiver->senders.size(), c.hits ? 1u : 0u) << c.at.x << "," << c.at.y;
    }
}

TEST_F(MenuTest, TouchMissingEveryItemGoesOnToTheHandlersBelow) {
    button(1, {400, 240});
    tap({100, 100});
    EXPECT_TRUE(receiver->senders.empty());
    EXPECT_EQ(receiver->touchesSeen, 1);
}

TEST_F(MenuTest, PressedLookFollowsTheFingerAndReleaseOutsideFiresNothing) {
    MenuItemSprite* item = button(3, {400, 240});
    press({400, 240});
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // Leaving the button restores the normal look, but the menu goes on following the finger, as
    // the next drag shows.
    drag({600, 400});
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    drag({410, 250});
    EXPECT_TRUE(item->isSelected()) << "coming back presses it again";
    drag({600, 400});
    release({600, 400});
    EXPECT_TRUE(receiver->senders.empty());
    EXPECT_FALSE(item->isSelected());
}

TEST_F(MenuTest, ItemTakenOutWhileTheFingerIsDownDoesNotFire) {
    MenuItemSprite* item = button(3, {400, 240});
    press({400, 240});
    // The menu stays in the scene, now empty and still tracking the finger that pressed the item.
    item->removeFromParent();
    release({400, 240});
    EXPECT_TRUE(receiver->senders.empty());
    // The first press was claimed by the menu and did not reach the receiver, so the single touch
    // seen below comes from this tap.
    tap({400, 240});
    EXPECT_EQ(receiver->touchesSeen, 1) << "the menu is free again and has nothing to take the touch";
}

TEST_F(MenuTest, HiddenItemsMenusAndAncestorsTakeNoTouch) {
    for (int hide = 0; hide < 3; ++hide) {
        Node* holder = Node::create();
        scene->addChild(holder);
        MenuItemSprite* item = button(1, {400, 240}, holder);
        // Round 0 hides the item, round 1 its menu and round 2 the node above both. Hiding any one
        // of them must stop the button.
        Node* hidden[] = {item, item->getParent(), holder};
        hidden[hide]->setVisible(false);
        receiver->touchesSeen = 0;
        tap({400, 240});
        EXPECT_TRUE(receiver->senders.empty()) << "case " << hide;
        EXPECT_EQ(receiver->touchesSeen, 1) << "the touch goes on, case " << hide;
        // Takes this round's button out, so the next round has just one at that spot.
        holder->removeFromParent();
    }
}

TEST_F(MenuTest, HitAreaIsTheContentRectThroughEveryTransform) {
    // A menu inside a scaled, turned picture uses the picture's own coordinates.
    Node* panel = Node::create();
    panel->setPosition(200, 100);
    panel->setScale(2);
    panel->setRotation(90);  // clockwise: local +x points down the screen
    scene->addChild(panel);
    MenuItemSprite* item = button(5, {0, 0}, panel);
    // The x of 10 doubles to 20 and the turn points it down the screen, so y is 100 - 20 = 80
    // while x stays at 200.
    item->getParent()->setPosition(10, 0);  // menu at (10, 0) in the panel: (200, 80) on screen
    // The hits lie just inside x 160 to 240 and y -20 to 180, the misses 5 units outside. Without
    // the turn the area would be 200 wide and 80 high: (239, 179) would miss and (245, 80) would
    // hit, so the cases catch a lost rotation.
    struct Case {
        Point at;
        bool hits;
    };
    // Scaled 2 and turned, the 100 x 40 button covers 80 wide by 200 high around (200, 80).
    for (Case c : {Case{{200, 80}, true}, Case{{239, 179}, true}, Case{{161, -19}, true},
                   Case{{245, 80}, false}, Case{{200, 185}, false}}) {
        receiver->senders.clear();
        tap(c.at);
        EXPECT_EQ(receiver->senders.size(), c.hits ? 1u : 0u) << c.at.x << "," << c.at.y;
    }
}

TEST_F(MenuTest, OneTouchAtATime) {
    button(1, {200, 240});
    button(2, {600, 240});
    press({200, 240}, 1);
    press({600, 240}, 2);  // the other menu is free to take a second finger
    press({200, 240}, 3);  // but this one is busy
    // Finger 3 did not start the press, so lifting it over the button must not fire. If it did,
    // tag 1 would be recorded twice.
    release({200, 240}, 3);
    release({200, 240}, 1);
    release({600, 240}, 2);
    EXPECT_EQ(receiver->senders, (std::vector<int>{1, 2}));
}

TEST_F(MenuTest, ThreeWaysOfCreationKeepTheItemsInOrder) {
    auto* a = MenuItemSprite::create(image(10, 10));
    auto* b = MenuItemSprite::create(image(10, 10));
    auto* c = MenuItemSprite::create(image(10, 10));
    // The argument list has no count, so a null marks its end.
    Menu* listed = Menu::create(a, b, c, nullptr);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->getChildren(), (std::vector<Node*>{a, b, c}));

    Array* array = Array::create();
    auto* d = MenuItemSprite::create(image(10, 10));
    auto* e = MenuItemSprite::create(image(10, 10));
    array->addObject(d);
    array->addObject(e);
    Menu* fromArray = Menu::createWithArray(array);
    EXPECT_EQ(fromArray->getChildren(), (std::vector<Node*>{d, e}));

    // The terminator alone means no items, which still gives a usable menu.
    Menu* empty = Menu::create(nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
    EXPECT_EQ(empty->getPosition(), Point(400, 240)) << "a menu starts at the centre of the screen";
}

TEST_F(MenuTest, HandlerMayRemoveItsMenuItsPanelOrReplaceTheScene) {
    // Nothing of the old tree is kept alive by the test but the receiver, so a late use shows in the
    // sanitizer build.
    for (int what = 0; what < 3; ++what) {
        Node* panel = Node::create();
        scene->addChild(panel);
        button(9, {400, 240}, panel);
        // `what` and `panel` are copied because the function is stored in the receiver and
        // outlives this turn of the loop.
        receiver->onPress = [&, what, panel](Node* sender) {
            if (what == 0) sender->getParent()->removeFromParent();
            if (what == 1) panel->removeFromParent();
            // This case has to be the last, since later rounds would put their panel into a scene
            // that no longer runs.
            if (what == 2) director()->replaceScene(Scene::create());
        };
        tap({400, 240});
        // The senders are not cleared between rounds, so round 0 expects 1, round 1 expects 2 and
        // round 2 expects 3.
        EXPECT_EQ(receiver->senders.size(), size_t(what + 1));
        if (what == 0) {
            EXPECT_EQ(panel->getChildrenCount(), 0u) << "the menu is gone";
            // In round 0 the handler took out just the menu, so the empty panel is removed here.
            panel->removeFromParent();
        }
        // Running frames after the handler brings out anything that still refers to the removed
        // nodes.
        step(2);
    }
    EXPECT_NE(director()->getRunningScene(), scene) << "the last handler replaced the scene";
}

TEST_F(MenuTest, WorksWhileTheDirectorIsPaused) {
    button(4, {400, 240});
    director()->pause();
    step();
    tap({400, 240});
    EXPECT_EQ(receiver->senders, std::vector<int>{4});
    // The director is shared, so a pause left on would carry over to later tests.
    director()->resume();
}

// Like the game's scrolling menus: refuses touches by its own rule, using the tracking state.
class BandMenu : public Menu {
public:
    static BandMenu* create(MenuItem* item) {
        auto* m = new BandMenu();
        m->initWithItems({item});
        m->autorelease();
        return m;
    }
    bool touchBegan(Touch* touch, Event* event) override {
        // Refusing before the base class is asked means that no tracking starts and the touch goes
        // on to other handlers.
        if (getPositionY() > 290) return false;
        return Menu::touchBegan(touch, event);
    }
    void touchEnded(Touch* touch, Event* event) override {
        Menu::touchEnded(touch, event);
        // Writing state_ shows, by compiling, that a subclass can reach the tracking state.
        state_ = State::Waiting;
    }
};

TEST_F(MenuTest, SubclassesFilterTouchesAndReachTheTrackingState) {
    auto* item = MenuItemSprite::create(image(100, 40), nullptr, receiver.get(), &Receiver::menu_back);
    item->setTag(2);
    BandMenu* menu = BandMenu::create(item);
    menu->setPosition(400, 300);
    scene->addChild(menu);
    tap({400, 300});
    EXPECT_TRUE(receiver->senders.empty()) << "out of its band";
    // The first place, y 300, is above the limit of 290 and is refused. At 200 the touch goes to
    // the base class and is tracked as usual.
    menu->setPosition(400, 200);
    press({400, 200});
    EXPECT_EQ(menu->getState(), Menu::State::TrackingTouch);
    release({400, 200});
    EXPECT_EQ(receiver->senders, std::vector<int>{2});
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
}

}  // namespace
