/*
 * Tests keyboard focus: which controls can be reached, the order Tab visits them in, which one an
 * arrow picks and where a press lands. The fixture puts buttons at known points and reads the
 * focus back as the middle of the focused box, so most checks compare coordinates. After the scene
 * changes, step() runs before the navigator is asked.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using namespace engine;

namespace {

// A panel that takes every touch, as the game's modal panels do.
class Panel : public Layer {
public:
    static Panel* create() { return createAndInit(new Panel()); }
    bool init() override {
        if (!Layer::init()) return false;
        // The panel listens at the same priority as menus, so it competes with the buttons beneath
        // it. The mode is set before touches are enabled.
        setTouchMode(Menu::kHandlerPriority, true);
        setTouchEnabled(true);
        return true;
    }
    bool touchBegan(Touch*, Event*) override { return true; }
};

class FocusNavigatorTest : public engine::testing::EngineTest {
protected:
    // A 60 x 30 button in its own menu at `at`.
    MenuItem* button(Point at, Node* parent = nullptr) {
        // A bare node with a size is enough: it gives the item its box without loading a picture.
        Node* look = Node::create();
        look->setContentSize({60, 30});
        auto* item = MenuItemSprite::create(look);
        Menu* menu = Menu::create({item});
        // The item sits centred on its menu, so `at` is also the point that focused() returns.
        menu->setPosition(at);
        (parent ? parent : scene)->addChild(menu);
        return item;
    }
    Point focused() {
        Rect box;
        // With nothing focused the result is (-1, -1), where no test places a button.
        if (!focus.focusedBox(&box)) return {-1, -1};
        return {box.getMidX(), box.getMidY()};
    }
    FocusNavigator focus;
};

TEST_F(FocusNavigatorTest, TabReadsRowsFromTheTopLeftToRightAndArrowsGoToTheNearestThatWay) {
    // The buttons are added out of reading order, so visiting them in order of creation would
    // fail. Y grows upwards: 400 and 405 form the top row, then come 240 and 100.
    button({400, 240});
    button({100, 100});
    button({700, 405});  // within a row's tolerance of the one at 400
    button({100, 400});
    step();
    EXPECT_EQ(focused(), Point(100, 400)) << "the first in reading order";
    const Point order[] = {{700, 405}, {400, 240}, {100, 100}, {100, 400}};
    for (Point next : order) {
        focus.next();
        EXPECT_EQ(focused(), next);
    }
    focus.next(true);
    EXPECT_EQ(focused(), Point(100, 100)) << "Shift+Tab goes back round the end";

    EXPECT_FALSE(focus.move(FocusNavigator::Direction::Down)) << "nothing below the lowest";
    // The failed move left the focus at (100, 100). From there (400, 240) is only 140 up but 300
    // to the side, while (100, 400) is 300 straight up and wins.
    EXPECT_TRUE(focus.move(FocusNavigator::Direction::Up));
    EXPECT_EQ(focused(), Point(100, 400)) << "straight above before a nearer one off to the side";
    EXPECT_TRUE(focus.move(FocusNavigator::Direction::Right));
    EXPECT_EQ(focused(), Point(700, 405)) << "along the row";
    EXPECT_TRUE(focus.move(FocusNavigator::Direction::Left));
    EXPECT_TRUE(focus.move(FocusNavigator::Direction::Down));
    EXPECT_EQ(focused(), Point(100, 100));
    EXPECT_TRUE(focus.move(FocusNavigator::Direction::Right));
    EXPECT_EQ(focused(), Point(400, 240)) << "the only one that way";
    EXPECT_TRUE(focus.move(FocusNavigator::Direction::Right));
    Point tap;
    ASSERT_TRUE(focus.pressPoint(&tap));
    EXPECT_EQ(tap, Point(700, 405)) << "a press taps the control's middle";
}

TEST_F(FocusNavigatorTest, APanelInFrontHidesWhatLiesBeneathAndAPanelWithoutControlsIsTappedInTheMiddle) {
    button({100, 400});
    MenuItem* hidden = button({300, 400});
    hidden->setVisible(false);
    step();
    EXPECT_EQ(FocusNavigator::scan().targets.size(), 1u) << "a hidden control is not focused";
    Panel* panel = Panel::create();
    scene->addChild(panel);
    step();
    EXPECT_EQ(FocusNavigator::frontModal(), panel);
    EXPECT_TRUE(FocusNavigator::scan().targets.empty()) << "the screen's button lies under the panel";
    Point tap;
    // pressPoint() succeeds although the scan found no targets, so a panel without buttons can
    // still be tapped.
    ASSERT_TRUE(focus.pressPoint(&tap));
    EXPECT_EQ(tap, Point(400, 240));
    button({500, 100}, panel);
    step();
    EXPECT_EQ(focused(), Point(500, 100)) << "the panel's own control";
    // The panel's own button leaves with it, and the focus falls back to the screen's button.
    panel->removeFromParent();
    step();
    EXPECT_EQ(FocusNavigator::frontModal(), nullptr);
    EXPECT_EQ(focused(), Point(100, 400));
}

TEST_F(FocusNavigatorTest, TheRingIsDrawnOverTheSceneOnlyWhileShown) {
    button({100, 400});
    step();
    auto ringCount = [this] {
        int n = 0;
        // The ring is recognised by its z-order of 1 << 30, far above the other children here.
        // Each comparison adds 0 or 1.
        for (Node* child : scene->getChildren()) n += child->getZOrder() == (1 << 30);
        return n;
    };
    focus.refresh();
    EXPECT_EQ(ringCount(), 0);
    // The ring comes and goes within the call, with no step() in between.
    focus.showRing(true);
    EXPECT_EQ(ringCount(), 1);
    focus.showRing(false);
    EXPECT_EQ(ringCount(), 0);
}

}  // namespace
