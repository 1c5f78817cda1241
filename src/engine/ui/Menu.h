#pragma once

#include <cstdarg>
#include <initializer_list>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class Array;

// A layer of buttons. It takes a touch only when it begins on a visible,
// enabled item of a visible menu (every ancestor visible too), swallows it,
// shows that item pressed while the finger is on it and fires it on release
// over it. One touch at a time. The menu's origin is its position, so an item
// at (0, 0) sits centred on the menu; by default the menu stands at the centre
// of the screen.
class Menu : public Layer {
public:
    static constexpr int kHandlerPriority = -128;
    enum class State { Waiting, TrackingTouch };

    static Menu* create();
    // The items as a list ended by nullptr.
    static Menu* create(MenuItem* item, ...);
    static Menu* createWithItems(MenuItem* first, va_list rest);
    static Menu* createWithArray(Array* items);
    static Menu* create(std::initializer_list<MenuItem*> items);
    bool init() override;
    virtual bool initWithItems(const std::vector<MenuItem*>& items);

    void registerWithTouchDispatcher() override;
    bool touchBegan(Touch* touch, Event* event) override;
    void touchMoved(Touch* touch, Event* event) override;
    void touchEnded(Touch* touch, Event* event) override;
    void touchCancelled(Touch* touch, Event* event) override;
    // A pointer over an item stops there: buttons show the system pointer.
    Hover touchHovered(Point location) override;
    // Each visible, enabled item while the menu takes touches.
    void addFocusTargets(std::vector<FocusTarget>& out) const override;
    void onExit() override;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    State getState() const { return state_; }
    MenuItem* getSelectedItem() const { return selectedItem_; }

protected:
    Menu() = default;
    // The visible, enabled item under the touch, front-most first; nullptr when none.
    MenuItem* itemForTouch(Touch* touch) const;
    bool isShownOnScreen() const;
    // Whether the menu would take a touch now (a scrolled-out list's menu does not).
    virtual bool takesTouches() const;

    State state_ = State::Waiting;
    RefPtr<MenuItem> selectedItem_;
    int trackedTouch_ = -1;

private:
    static Menu* build(const std::vector<MenuItem*>& items);
    bool enabled_ = true;
};

}  // namespace engine
