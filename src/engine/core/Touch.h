#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger, in design units (800 x 480, origin bottom-left, y up).
class Touch : public Ref {
public:
    static Touch* create(int id, Point location);

    int getID() const { return id_; }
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
    Point location_, previous_, start_;
};

// Carries nothing yet; kept for the handler signatures.
class Event {};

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
