#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/Slider.h"

using namespace engine;

namespace {

// A screen under the slider that logs the touches and back keys it gets.
class Screen : public Layer {
public:
    static Screen* create() { return createAndInit(new Screen()); }
    bool touchBegan(Touch*, Event*) override {
        ++touches;
        return true;
    }
    void keyBackClicked() override { ++backs; }
    int touches = 0;
    int backs = 0;
};

class SliderTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        screen = Screen::create();
        screen->setTouchEnabled(true);
        screen->setKeypadEnabled(true);
        scene->addChild(screen);
        // 0 to 100 in steps of 10 on a 200-long track centred at (400, 240): x 300 to 500.
        slider = Slider::create(200, 0, 100, 10, 50);
        ASSERT_NE(slider, nullptr);
        slider->setPosition({400, 240});
        slider->setHandler([this](int value) { changes.push_back(value); });
        scene->addChild(slider);
    }
    TouchDispatcher* touches() { return director()->getTouchDispatcher(); }
    void press(float x, float y = 240) { touches()->touchesBegan(1, {x, y}); }
    void move(float x, float y = 240) { touches()->touchesMoved(1, {x, y}); }
    void release(float x, float y = 240) { touches()->touchesEnded(1, {x, y}); }

    Screen* screen = nullptr;
    Slider* slider = nullptr;
    std::vector<int> changes;
};

TEST_F(SliderTest, ATapOnTheTrackMovesTheThumbThereAndSwallowsTheTouch) {
    press(340), release(340);
    EXPECT_EQ(slider->value(), 20);
    EXPECT_EQ(changes, (std::vector<int>{20}));
    EXPECT_EQ(screen->touches, 0);
    EXPECT_FALSE(slider->isDragging());
    // Off the track, the screen gets the touch and the value stays.
    press(340, 300), release(340, 300);
    EXPECT_EQ(slider->value(), 20);
    EXPECT_EQ(screen->touches, 1);
}

TEST_F(SliderTest, ADragFollowsTheFingerInStepsAndReportsEachChange) {
    press(400);  // on the thumb: no change
    move(404);   // under half a step
    move(432);
    move(455);
    release(455);
    EXPECT_EQ(slider->value(), 80);
    EXPECT_EQ(changes, (std::vector<int>{70, 80}));
    // The finger may leave the track's height once the drag has begun.
    press(400), move(350, 400), release(350, 400);
    EXPECT_EQ(slider->value(), 30);
}

TEST_F(SliderTest, ValuesStayWithinTheRangeAndOnAStep) {
    press(290), release(290);  // just beyond the left end still takes the track
    EXPECT_EQ(slider->value(), 0);
    press(300), move(800), release(800);
    EXPECT_EQ(slider->value(), 100);
    press(500), move(-50), release(-50);
    EXPECT_EQ(slider->value(), 0);
    for (auto [set, shown] : {std::pair{-20, 0}, {140, 100}, {34, 30}, {36, 40}}) {
        slider->setValue(set);
        EXPECT_EQ(slider->value(), shown) << set;
    }
    EXPECT_EQ(Slider::create(200, 10, 10, 1, 10), nullptr) << "an empty range";
    EXPECT_EQ(Slider::create(200, 0, 10, 0, 5), nullptr) << "no step";
    EXPECT_EQ(Slider::create(0, 0, 10, 1, 5), nullptr) << "no track";
}

TEST_F(SliderTest, TheBackKeyDuringADragPutsTheValueBackAndStaysWithTheSlider) {
    auto& keypad = *director()->getKeypadDispatcher();
    press(400), move(480);
    EXPECT_EQ(slider->value(), 90);
    keypad.dispatchBackClicked();
    EXPECT_EQ(slider->value(), 50);
    EXPECT_FALSE(slider->isDragging());
    EXPECT_EQ(screen->backs, 0);
    move(300), release(300);  // the rest of that touch changes nothing
    EXPECT_EQ(slider->value(), 50);
    EXPECT_EQ(changes, (std::vector<int>{90, 50}));
    // Without a drag the key goes to the screen.
    keypad.dispatchBackClicked();
    EXPECT_EQ(screen->backs, 1);
    EXPECT_EQ(slider->value(), 50);
}

TEST_F(SliderTest, ACancelledTouchPutsTheValueBackAndAHiddenSliderTakesNothing) {
    press(320);
    touches()->touchesCancelled(1, {320, 240});
    EXPECT_EQ(slider->value(), 50);
    slider->setVisible(false);
    press(320), release(320);
    EXPECT_EQ(slider->value(), 50);
    EXPECT_EQ(screen->touches, 1);
}

}  // namespace
