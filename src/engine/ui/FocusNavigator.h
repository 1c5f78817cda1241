#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Touch.h"

namespace engine {

class DrawNode;

// Walks the controls of the screen in front without a pointer: the arrow
// keys move to the nearest control in their direction, Tab to the next in
// reading order (rows from the top, left to right), and a press is a tap on
// the focused control. The controls are those that the receivers in front
// report, down to the first panel that takes every touch (a modal panel),
// so nothing under a panel can be focused. A ring is drawn round the focused
// control, on top of the running scene, while the keys are in use.
class FocusNavigator {
public:
    enum class Direction { Up, Down, Left, Right };

    FocusNavigator();
    ~FocusNavigator();

    // What the keys can reach now, in reading order.
    struct Screen {
        std::vector<FocusTarget> targets;
        TouchDelegate* modal = nullptr;  // the front panel that takes every touch, if any
    };
    static Screen scan();
    // Only the front panel that takes every touch, if any (cheap enough for every frame).
    static TouchDelegate* frontModal();

    // Moves the focus; false when nothing lies that way (the focus stays).
    bool move(Direction direction);
    // Tab and Shift+Tab: the next or previous control, round the end.
    void next(bool backwards = false);
    // The point a press taps: the focused control, else (a panel that closes
    // on any tap, a dialogue) the middle of the front panel or the screen.
    bool pressPoint(Point* at);
    // Where the focused control stands (false with no focus).
    bool focusedBox(Rect* box);

    // The ring shows after a key moved or pressed, and hides when a pointer is used.
    void showRing(bool shown);
    bool ringShown() const { return shown_; }
    // Follows the focused control (it may move or go) and keeps the ring on it; once a frame.
    void refresh();

private:
    const FocusTarget* current(const Screen& screen);
    void drawRing(const Rect* box);

    const void* focused_ = nullptr;
    const void* scene_ = nullptr;  // compared only: the screen and panel the focus belongs to
    const void* modal_ = nullptr;
    Point lastCentre_{400, 240};
    bool shown_ = false;
    RefPtr<DrawNode> ring_;
};

}  // namespace engine
