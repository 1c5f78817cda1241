/*
 * Drives the touch and keypad dispatchers directly and checks who hears what, and in which order.
 * The receivers in a test append "name:phase" to one shared log, so a single comparison covers
 * both the order between layers and the silence of those left out. Touches go by priority, and a
 * receiver's answer to touchBegan decides whether it hears the rest of that touch. Some tests
 * register handlers by hand, while others let layers register as they enter the running scene.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"

using namespace engine;
using engine::testing::EngineTest;

namespace {

// A layer that logs every touch phase and claims as told.
class Receiver : public Layer {
public:
    static Receiver* create(std::vector<std::string>* log, const char* name, bool claims = true) {
        // The log and name are set before createAndInit, so they are already there for anything
        // that runs from init on.
        auto* r = new Receiver();
        r->setup(log, name, claims);
        return createAndInit(r);
    }
    void setup(std::vector<std::string>* log, const char* name, bool claims) {
        log_ = log;
        name_ = name;
        claims_ = claims;
    }
    // The hook runs before the claim is returned, so a test can add or remove handlers while the
    // dispatcher is still handing out this very touch.
    bool touchBegan(Touch* touch, Event*) override {
        note("began", touch);
        if (onBegan) onBegan(this);
        return claims_;
    }
    void touchMoved(Touch* touch, Event*) override { note("moved", touch); }
    void touchEnded(Touch* touch, Event*) override { note("ended", touch); }
    void keyBackClicked() override { log_->push_back(name_ + ":back"); }
    void note(const char* phase, Touch* touch) {
        // Id 0 adds no number, so single-finger tests read "menu:began", while finger 1 gives
        // "menu:began1".
        log_->push_back(name_ + ":" + phase + (touch->getID() ? std::to_string(touch->getID()) : ""));
        lastLocation = touch->getLocation();
    }
    std::function<void(Receiver*)> onBegan;
    Point lastLocation;

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
    bool claims_ = true;
};

class TouchTest : public EngineTest {
protected:
    TouchDispatcher& touches() { return *director()->getTouchDispatcher(); }
    // A whole touch: it begins at p, then moves to and ends at p + (1, 1). A receiver that claims
    // it logs three entries, one that refuses logs one.
    void tap(Point p = Point(10, 10), int id = 0) {
        touches().touchesBegan(id, p);
        touches().touchesMoved(id, p + Point(1, 1));
        touches().touchesEnded(id, p + Point(1, 1));
    }
};

TEST_F(TouchTest, LowerPriorityFirstAndLaterRegistrationFirstAmongEquals) {
    Receiver* lesson = Receiver::create(&log, "lesson", false);
    Receiver* dialog = Receiver::create(&log, "dialog", false);
    Receiver* battle = Receiver::create(&log, "battle", false);
    touches().addTargetedHandler(battle, 0, false);
    touches().addTargetedHandler(lesson, -128, false);
    // dialog has the same priority as lesson but was added later, so it comes first. battle was
    // added before both and still comes last, because 0 is greater than -128.
    touches().addTargetedHandler(dialog, -128, false);
    touches().touchesBegan(0, Point(5, 5));
    EXPECT_EQ(log, (std::vector<std::string>{"dialog:began", "lesson:began", "battle:began"}));
}

// Swallowing takes effect only together with a claim. menu is asked first as the later of two
// equals and refuses, then panel claims and swallows, so below does not even get the beginning of
// the touch.
TEST_F(TouchTest, ClaimingSwallowerStopsTheTouchInEveryPhaseRefusalPassesItOn) {
    Receiver* menu = Receiver::create(&log, "menu", false);
    Receiver* panel = Receiver::create(&log, "panel", true);
    Receiver* below = Receiver::create(&log, "below", true);
    touches().addTargetedHandler(below, 0, false);
    touches().addTargetedHandler(panel, -128, true);
    touches().addTargetedHandler(menu, -128, true);  // refuses: the touch goes on even though it swallows
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"menu:began", "panel:began", "panel:moved", "panel:ended"}));
}

TEST_F(TouchTest, OnlyClaimersSeeTheRestAndNonSwallowersShare) {
    Receiver* scroll = Receiver::create(&log, "scroll", true);
    Receiver* refuser = Receiver::create(&log, "refuser", false);
    Receiver* layer = Receiver::create(&log, "layer", true);
    touches().addTargetedHandler(layer, 0, false);
    touches().addTargetedHandler(refuser, -1, false);
    touches().addTargetedHandler(scroll, -128, false);
    tap();
    // The claimers hear each later phase in priority order, scroll at -128 before layer at 0.
    // refuser is asked once and then left out.
    EXPECT_EQ(log, (std::vector<std::string>{"scroll:began", "refuser:began", "layer:began", "scroll:moved",
                                             "layer:moved", "scroll:ended", "layer:ended"}));
}

// An added handler waits for the next touch, but a removed one is cut off at once, even when its
// turn in the running dispatch is still to come. So second hears nothing at all, and late, despite
// its priority of -200, first hears touch 1.
TEST_F(TouchTest, ChangesDuringDispatchApplyAfterItRemovedHandlerGetsNothingMore) {
    Receiver* first = Receiver::create(&log, "first", true);
    Receiver* second = Receiver::create(&log, "second", true);
    Receiver* late = Receiver::create(&log, "late", true);
    touches().addTargetedHandler(second, 0, false);
    touches().addTargetedHandler(first, -1, false);
    first->onBegan = [&](Receiver*) {
        touches().addTargetedHandler(late, -200, false);
        touches().removeDelegate(second);
        touches().removeDelegate(second);  // twice is harmless
    };
    touches().touchesBegan(0, Point(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"first:began"}));
    // The hook must go before the next touch, or it would add late a second time.
    first->onBegan = nullptr;
    log.clear();
    touches().touchesBegan(1, Point(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"late:began1", "first:began1"}));
}

TEST_F(TouchTest, ReceiverRemovingItselfStaysAliveUntilTheDispatchEnds) {
    Receiver* popup = Receiver::create(&log, "popup", true);
    scene->addChild(popup);
    touches().addTargetedHandler(popup, -128, true);
    popup->onBegan = [&](Receiver* r) {
        director()->getTouchDispatcher()->removeDelegate(r);
        // This takes away the scene's hold on the popup while its own touchBegan is still running.
        // The dispatcher must keep it alive until the dispatch is over, since the next line and
        // the return to touchBegan still use it.
        r->removeFromParentAndCleanup(true);
        log.push_back(r->getParent() ? "attached" : "detached");  // still readable
    };
    step();  // nothing but the scene and the dispatcher hold it now
    touches().touchesBegan(0, Point(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"popup:began", "detached"}));
    EXPECT_EQ(touches().handlerCount(), 0u);
}

// Registers itself before its children enter, as the game's modal panels do.
class ModalPanel : public Receiver {
public:
    static ModalPanel* create(std::vector<std::string>* log) {
        auto* panel = new ModalPanel();
        panel->setup(log);
        return createAndInit(panel);
    }
    void setup(std::vector<std::string>* log) { Receiver::setup(log, "panel", true); }
    // Registering before Layer::onEnter puts the panel ahead of its children in time. At an equal
    // priority the later registration is asked first, so the children's buttons get the touch
    // before the panel swallows it. Swapping the two lines would make the panel block its own
    // buttons.
    void onEnter() override {
        Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, -128, true);
        Layer::onEnter();
    }
};

class MenuLayer : public Receiver {
public:
    static MenuLayer* create(std::vector<std::string>* log) {
        auto* menu = new MenuLayer();
        menu->setup(log, "button", true);
        // Switched on before the layer is in a scene, so the registration itself waits until the
        // layer enters.
        menu->setTouchEnabled(true);
        return createAndInit(menu);
    }
    // Replaces the layer's own way of registering, to give the button the same priority as the
    // panel, -128, and make it swallow.
    void registerWithTouchDispatcher() override {
        Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, -128, true);
    }
};

TEST_F(TouchTest, ModalPanelRegisteredBeforeItsMenusEnterStillLetsTheButtonsWork) {
    ModalPanel* panel = ModalPanel::create(&log);
    panel->addChild(MenuLayer::create(&log));
    scene->addChild(panel);
    tap();
    // The button claims and swallows, so the panel logs nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"button:began", "button:moved", "button:ended"}));
}

TEST_F(TouchTest, FingersAreSeparateAndCancelEndsByDefault) {
    Receiver* layer = Receiver::create(&log, "layer", true);
    touches().addTargetedHandler(layer, 0, false);
    touches().touchesBegan(1, Point(100, 50));
    touches().touchesBegan(2, Point(300, 60));
    touches().touchesMoved(2, Point(310, 61));
    EXPECT_EQ(layer->lastLocation, Point(310, 61));
    // Receiver has no touchCancelled of its own, so the cancel arrives through the base class as
    // touchEnded and is logged as "ended1". Finger 2 goes on undisturbed.
    touches().touchesCancelled(1, Point(101, 50));
    touches().touchesEnded(2, Point(320, 62));
    touches().touchesMoved(2, Point(1, 1));  // already over: nobody hears it
    EXPECT_EQ(log, (std::vector<std::string>{"layer:began1", "layer:began2", "layer:moved2", "layer:ended1",
                                             "layer:ended2"}));
}

TEST_F(TouchTest, LayerRegistersOnEnterAndTouchOffRemovesAnyRegistration) {
    Receiver* layer = Receiver::create(&log, "layer", true);
    layer->setTouchEnabled(true);
    EXPECT_EQ(touches().handlerCount(), 0u) << "not running yet";
    scene->addChild(layer);
    EXPECT_TRUE(touches().isRegistered(layer));
    layer->removeFromParent();
    EXPECT_FALSE(touches().isRegistered(layer));

    Receiver* battle = Receiver::create(&log, "battle", true);
    scene->addChild(battle);
    touches().addTargetedHandler(battle, 0, false);  // made by hand, as the battle does
    // Touch was never switched on for this layer, yet switching it off must still remove the
    // handler added by hand. Returning early because the flag has not changed would leave the
    // handler in place.
    battle->setTouchEnabled(false);
    EXPECT_FALSE(touches().isRegistered(battle));
    EXPECT_EQ(LayerColor::create(Color4B{0, 0, 0, 155})->isTouchEnabled(), false)
        << "colour layers take no touches";
}

// A layer with the keypad enabled gets the back key only between entering and leaving the scene,
// and pausing the director does not change that. Leaving also removes it from the dispatcher,
// which the final count of 0 shows.
TEST_F(TouchTest, BackKeyReachesKeypadLayersWhileRunningEvenWhenPaused) {
    Receiver* menu = Receiver::create(&log, "menu");
    menu->setKeypadEnabled(true);
    auto& keypad = *director()->getKeypadDispatcher();
    keypad.dispatchBackClicked();
    EXPECT_TRUE(log.empty());
    scene->addChild(menu);
    director()->pause();
    keypad.dispatchBackClicked();
    EXPECT_EQ(log, (std::vector<std::string>{"menu:back"}));
    menu->removeFromParent();
    keypad.dispatchBackClicked();
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(keypad.delegateCount(), 0u);
}

// A panel over the screens that takes the back key alone.
class ModalReceiver : public Receiver {
public:
    static ModalReceiver* create(std::vector<std::string>* log, const char* name) {
        auto* r = new ModalReceiver();
        r->setup(log, name, true);
        return createAndInit(r);
    }
    bool takesKeysAlone() const override { return true; }
};

TEST_F(TouchTest, AModalReceiverTakesTheBackKeyAloneUntilItLeaves) {
    Receiver* menu = Receiver::create(&log, "menu");
    Receiver* pause = Receiver::create(&log, "pause");
    ModalReceiver* lower = ModalReceiver::create(&log, "lower");
    ModalReceiver* upper = ModalReceiver::create(&log, "upper");
    // The list type is spelled out because the elements mix Receiver and ModalReceiver pointers,
    // from which no common type is deduced. The order matters too: pause is added after upper, yet
    // upper must win.
    for (Receiver* r : std::initializer_list<Receiver*>{menu, lower, upper, pause}) {
        r->setKeypadEnabled(true);
        scene->addChild(r);
    }
    auto& keypad = *director()->getKeypadDispatcher();
    keypad.dispatchBackClicked();
    EXPECT_EQ(log, (std::vector<std::string>{"upper:back"})) << "the latest modal one, even before a plain one";
    log.clear();
    upper->removeFromParent();
    keypad.dispatchBackClicked();
    EXPECT_EQ(log, (std::vector<std::string>{"lower:back"}));
    log.clear();
    lower->removeFromParent();
    keypad.dispatchBackClicked();
    // With no modal receiver left, each plain one hears the key, in the order they were added.
    // Touch handlers of equal priority go the other way round, the latest first.
    EXPECT_EQ(log, (std::vector<std::string>{"menu:back", "pause:back"}));
}

TEST_F(TouchTest, TouchesStillArriveWhileTheDirectorIsPaused) {
    Receiver* pauseMenu = Receiver::create(&log, "pause", true);
    touches().addTargetedHandler(pauseMenu, -128, true);
    director()->pause();
    tap();
    // The three entries are began, moved and ended, so a pause menu can be operated while the
    // director stands still.
    EXPECT_EQ(log.size(), 3u);
}

}  // namespace
