#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// What stands behind a touch, chosen by the host where it turns its events
// into touches: a finger on a screen, or a pointer the player sees (a mouse,
// or the keyboard's and controller's aiming point).
enum class PointerKind { Finger, Mouse };

// One finger, in design units (800 x 480, origin bottom-left, y up).
class Touch : public Ref {
public:
    static Touch* create(int id, Point location, PointerKind kind = PointerKind::Finger);

    int getID() const { return id_; }
    PointerKind pointerKind() const { return kind_; }
    bool isMouse() const { return kind_ == PointerKind::Mouse; }
    Point getLocation() const { return location_; }
    Point getPreviousLocation() const { return previous_; }
    Point getStartLocation() const { return start_; }
    Point getDelta() const { return location_ - previous_; }
    void moveTo(Point location) {
        previous_ = location_;
        location_ = location;
    }

private:
    Touch() = default;
    int id_ = 0;
    PointerKind kind_ = PointerKind::Finger;
    Point location_, previous_, start_;
};

// Carries nothing yet; kept for the handler signatures.
class Event {};

// A control that keys and a controller's pad can walk to: its box and the
// point a press taps, both in design units.
struct FocusTarget {
    Rect box;
    Point tap;
    const void* identity = nullptr;  // the same control from frame to frame
};

// What a pointer that moves without a press finds under it.
enum class Hover {
    Pass,  // nothing here for this receiver; ask the next
    Aim,   // an aiming field: the receiver aims at the point, the host hides its pointer
    Stop,  // a control or a panel: the host shows its pointer, nobody further is asked
};

// A receiver of targeted touches. A touch goes on to moved, ended or
// cancelled only for receivers that claimed it in began.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual bool touchBegan(Touch* touch, Event* event) {
        (void)touch, (void)event;
        return false;
    }
    virtual void touchMoved(Touch* touch, Event* event) { (void)touch, (void)event; }
    virtual void touchEnded(Touch* touch, Event* event) { (void)touch, (void)event; }
    // By default a cancelled touch ends normally, so nothing stays pressed or firing.
    virtual void touchCancelled(Touch* touch, Event* event) { touchEnded(touch, event); }

    // A pointer over the receiver with no press.
    virtual Hover touchHovered(Point location) {
        (void)location;
        return Hover::Pass;
    }
    // A mouse wheel over `location`, in notches (positive: away from the player).
    // True when the receiver scrolled.
    virtual bool touchScrolled(Point location, float notches) {
        (void)location, (void)notches;
        return false;
    }
    // The controls of this receiver that keys can focus, in no particular order.
    virtual void addFocusTargets(std::vector<FocusTarget>& out) const { (void)out; }
    // Where a tap means "back" on a panel that closes itself; false when the
    // back key should go to the screen's own handler instead.
    virtual bool backTapPoint(Point* at) const {
        (void)at;
        return false;
    }
};

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
    // A modal receiver (a panel over a screen) takes the keys alone while it is
    // registered: the dispatcher hands them to the latest modal one only.
    virtual bool takesKeysAlone() const { return false; }
};

}  // namespace engine
