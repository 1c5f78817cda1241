/*
 * Checks the scroll view's offset, dragging, gliding, springing back, zoom and clipping. The
 * fixture puts one bouncing vertical view in the scene; a test sets a starting offset, sends
 * finger moves through the dispatcher and runs frames, because movement after release takes place
 * frame by frame. The offset is the container's position, so it is negative while the list extends
 * below the window. Two tests remove the fixture's view and build their own, one with buttons
 * inside and one drawn offscreen.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/Golden.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {

// Counts the delegate calls, so a test can tell a single change from repeated reports.
class Notices : public ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
    int scrolls = 0, zooms = 0;
};

// The achievements list: a 424 x 290 window at (202, 84) over a 400 x 564 list.
class ScrollViewTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Node* list = Layer::create();
        list->setContentSize(Size(400, 564));
        // The list is taller than the window, so the offset runs from 290 - 564 = -274, where the
        // list's top shows, up to 0, where its bottom shows.
        view = ScrollView::create(Size(424, 290), list);
        view->setPosition(202, 84);
        view->setDirection(ScrollView::Direction::Vertical);
        view->setBounceable(true);
        view->setDelegate(&notices);
        scene->addChild(view);
    }
    void press(Point p) { director()->getTouchDispatcher()->touchesBegan(1, p); }
    void drag(Point p) { director()->getTouchDispatcher()->touchesMoved(1, p); }
    void release(Point p) { director()->getTouchDispatcher()->touchesEnded(1, p); }
    // A finger moving `by` in `frames` equal steps, one per frame.
    void swipe(Point from, Point by, int frames) {
        press(from);
        for (int i = 1; i <= frames; ++i) {
            // Each point is worked out from the start, so rounding does not add up and the last
            // one equals the release point.
            drag(from + by * (static_cast<float>(i) / frames));
            // One frame per move lets time pass between them, which gives the swipe a speed:
            // distance over frames.
            step();
        }
        release(from + by);
    }
    void settle() {
        // Stops as soon as the view rests; 600 frames are ten seconds at 60 a second.
        for (int i = 0; i < 600 && view->isScrolling(); ++i) step();
        ASSERT_FALSE(view->isScrolling()) << "still moving after ten seconds";
    }
    float offsetY() const { return view->getContentOffset().y; }

    ScrollView* view = nullptr;
    Notices notices;
};

TEST_F(ScrollViewTest, OffsetIsTheContainerPositionAndCodeMaySetItOutOfRange) {
    view->setContentOffset(Point(0, -275));
    step(30);
    EXPECT_EQ(view->getContainer()->getPosition(), Point(0, -275)) << "no clamping until a finger moves it";
    // 290 - 564 = -274, so the offset of -275 set above is one unit out of range.
    EXPECT_EQ(view->minContainerOffset().y, -274.0f);
    EXPECT_EQ(notices.scrolls, 1);
}

TEST_F(ScrollViewTest, DragMovesTheContentOneToOneAlongItsDirectionOnly) {
    view->setContentOffset(Point(0, -200));
    press({400, 200});
    drag({430, 240});
    // The finger rose by 40, so -200 becomes -160. Its 30 units sideways are dropped because the
    // view is vertical.
    EXPECT_EQ(view->getContentOffset(), Point(0, -160));
    drag({380, 215});
    EXPECT_EQ(view->getContentOffset(), Point(0, -185));
    EXPECT_TRUE(view->isDragging());
    // One notice from setting the offset and one from each of the two drags.
    EXPECT_EQ(notices.scrolls, 3);
    release({380, 215});
}

TEST_F(ScrollViewTest, TakesOnlyTouchesInsideTheView) {
    view->setContentOffset(Point(0, -200));
    // The view covers x 202 to 626 and y 84 to 374. Each point is a single unit past a different
    // side.
    for (Point outside : {Point(201, 200), Point(400, 375), Point(627, 100), Point(400, 83)}) {
        press(outside);
        drag(outside + Point(0, 50));
        release(outside + Point(0, 50));
        EXPECT_EQ(offsetY(), -200) << outside.x << "," << outside.y;
    }
}

TEST_F(ScrollViewTest, DraggedPastTheEndItSpringsBackExactlyToTheEnd) {
    view->setContentOffset(Point(0, -275));
    press({400, 100});
    drag({400, 300});  // offset -75
    step();
    drag({400, 450});  // 75 past the top end
    release({400, 450});
    // -275 plus the finger's 350 is 75, well past the end at 0.
    EXPECT_EQ(offsetY(), 75) << "the drag itself is not held back";
    settle();
    EXPECT_EQ(offsetY(), 0);

    // From 0 this pulls the offset to -350, beyond the end at -274. The finger finishes below the
    // window, and the drag still counts because it began inside.
    swipe({400, 370}, {0, -350}, 3);  // past the bottom end
    settle();
    EXPECT_EQ(offsetY(), -274);
}

TEST_F(ScrollViewTest, FastSwipeGlidesOnAfterReleaseThenStopsInRange) {
    view->setContentOffset(Point(0, -274));
    swipe({400, 150}, {0, 60}, 3);  // 20 units a frame: 1200 a second
    float atRelease = offsetY();
    // -274 plus the 60 units of the swipe; the glide has not started yet.
    EXPECT_EQ(atRelease, -214);
    step(10);
    EXPECT_GT(offsetY(), atRelease + 50) << "it goes on by itself";
    settle();
    // Where the glide ends is left open; the test asks just that it is inside the range.
    EXPECT_GE(offsetY(), -274);
    EXPECT_LE(offsetY(), 0);
}

TEST_F(ScrollViewTest, SlowReleaseAndTapsLeaveTheContentWhereItIs) {
    view->setContentOffset(Point(0, -100));
    press({400, 200});
    drag({400, 230});
    // These frames without movement let the finger's speed fall away, so the release starts no
    // glide and the offset stays at -100 + 30 = -70.
    step(5);  // the finger rests before lifting
    release({400, 230});
    step(30);
    EXPECT_EQ(offsetY(), -70);
}

TEST_F(ScrollViewTest, WithoutBounceADragStopsAtTheEnds) {
    view->setBounceable(false);
    view->setContentOffset(Point(0, -20));
    press({400, 200});
    drag({400, 300});
    // The drag would give -20 + 100 = 80, but without bounce it is held at 0.
    EXPECT_EQ(offsetY(), 0);
    release({400, 300});
}

TEST_F(ScrollViewTest, ZoomIsTheContainerScaleAndIsReported) {
    view->setZoomScale(0.5f);
    EXPECT_EQ(view->getContainer()->getScale(), 0.5f);
    EXPECT_EQ(notices.zooms, 1);
    // At half scale the list is 282 high, less than the window's 290, so the lowest offset becomes
    // 8 and is no longer negative.
    EXPECT_EQ(view->minContainerOffset().y, 290 - 282);
}

// The game's list view: registered at the menus' priority, not swallowing.
class ListView : public ScrollView {
public:
    static ListView* create(Size size, Node* container) {
        auto* v = new ListView();
        v->initWithViewSize(size, container);
        v->autorelease();
        return v;
    }
    // The last argument turns swallowing off, so a touch taken by the list still goes on to the
    // menu inside it.
    void registerWithTouchDispatcher() override {
        Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, Menu::kHandlerPriority,
                                                                          false);
    }
};

TEST_F(ScrollViewTest, AtTheMenusPriorityItSeesTouchesBeforeTheButtonsInsideIt) {
    // The fixture's view covers the same rectangle and would also react to these touches.
    view->removeFromParent();
    Node* list = Layer::create();
    list->setContentSize(Size(400, 564));
    int presses = 0;
    Node* normal = Node::create();
    normal->setContentSize(Size(100, 40));
    auto* item = MenuItemSprite::create(normal);
    item->setHandler([&](Ref*) { ++presses; });
    Menu* menu = Menu::create(item, nullptr);
    menu->setPosition(200, 400);  // in the list: on screen at (402, 484 - 274) = (402, 210)
    list->addChild(menu);
    ListView* listView = ListView::create(Size(424, 290), list);
    listView->setPosition(202, 84);
    listView->setDirection(ScrollView::Direction::Vertical);
    listView->setContentOffset(Point(0, -274));
    scene->addChild(listView);

    press({402, 210});
    release({402, 210});
    EXPECT_EQ(presses, 1) << "a tap still reaches the button";

    press({402, 210});  // a drag that starts on the button moves the list
    drag({402, 250});
    // -274 plus the 40 units of the drag, although the finger went down on the button.
    EXPECT_EQ(listView->getContentOffset().y, -234);
    release({402, 250});
}

TEST_F(ScrollViewTest, DrawsOnlyInsideTheViewRectangle) {
    view->removeFromParent();
    // Stripes of colour, much taller than the window onto them.
    Node* list = Node::create();
    list->setContentSize(Size(80, 200));
    for (int i = 0; i < 5; ++i) {
        // Green is 200 in each stripe and just red changes, from 0 to 240, so a pixel test on
        // green does not depend on which stripe is hit.
        LayerColor* stripe = LayerColor::create(Color4B{static_cast<uint8_t>(60 * i), 200, 100, 255}, 80, 40);
        stripe->setPosition(0, 40.0f * i);
        list->addChild(stripe);
    }
    ScrollView* clip = ScrollView::create(Size(60, 50), list);
    clip->setPosition(30, 20);
    // The list now covers x 20 to 100 and y -50 to 150 on screen. It sticks out on every side of
    // the view, which covers x 30 to 90 and y 20 to 70.
    clip->setContentOffset(Point(-10, -70));
    scene->addChild(clip);

    OffscreenRenderer out(120, 100);
    // The design size equals the target's size, so one scene unit is one pixel.
    out.backend().setDesignSize(Size(120, 100));
    DrawList drawn;
    collectDrawList(scene, drawn);
    out.render(drawn, {0, 0, 0, 255});
    EXPECT_TRUE(golden::matches(out, "scroll_view_clip"));
    // Pixel rows count down from the top while scene y counts up, hence 100 - y.
    EXPECT_EQ(out.pixel(60, 100 - 45).g, 200) << "inside the view";
    // One point just beyond each side of the view. The list lies behind all four, so black there
    // means that it was cut off.
    for (Point outside : {Point(29, 45), Point(91, 45), Point(60, 19), Point(60, 71)})
        EXPECT_EQ(out.pixel(static_cast<int>(outside.x), 100 - static_cast<int>(outside.y)).g, 0)
            << outside.x << "," << outside.y;

    clip->setClippingToBounds(false);
    DrawList unclipped;
    collectDrawList(scene, unclipped);
    out.render(unclipped, {0, 0, 0, 255});
    // y 75 is above the view's top at 70 but still within the list, so it is coloured once
    // clipping is off.
    EXPECT_EQ(out.pixel(60, 100 - 75).g, 200) << "unclipped, the list shows above the view";
}

}  // namespace
