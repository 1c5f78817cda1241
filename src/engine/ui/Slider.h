#pragma once

#include <functional>

#include "engine/nodes/Layer.h"

namespace engine {

class DrawNode;

// A horizontal slider over whole values from `minimum` to `maximum` in steps of
// `step`, drawn as a track, its filled part and a round thumb. Its content box is
// the track: `length` wide, the thumb's height tall, anchored at its centre.
// A touch that begins on the track (or the thumb, a little beyond either end)
// moves the thumb there at once; dragging follows the finger, always clamped to
// the range and rounded to a step. The handler runs on every change of value,
// during the drag too. The back key during a drag, or a cancelled touch, puts
// the value back where the drag found it. Touches are taken at the menus'
// priority and swallowed.
class Slider : public Layer {
public:
    using Handler = std::function<void(int value)>;

    static Slider* create(float length, int minimum, int maximum, int step, int value);
    bool initWithRange(float length, int minimum, int maximum, int step, int value);

    int value() const { return value_; }
    // Clamped and rounded to a step; runs no handler (the caller set it).
    void setValue(int value);
    void setHandler(Handler handler) { handler_ = std::move(handler); }
    bool isDragging() const { return dragging_; }
    // Where a value sits on the track, in the slider's own space.
    Point thumbPosition(int value) const;

    void registerWithTouchDispatcher() override;
    bool touchBegan(Touch* touch, Event* event) override;
    void touchMoved(Touch* touch, Event* event) override;
    void touchEnded(Touch* touch, Event* event) override;
    void touchCancelled(Touch* touch, Event* event) override;
    // During a drag: back to the value it began from. Otherwise nothing.
    void keyBackClicked() override;
    // Only while a drag lasts, so the screen under it keeps the key otherwise.
    bool takesKeysAlone() const override { return dragging_; }

    static constexpr float kThumbRadius = 14.0f;

protected:
    Slider() = default;

private:
    int valueAt(Point local) const;
    void change(int value);
    void redraw();

    float length_ = 0;
    int minimum_ = 0, maximum_ = 100, step_ = 1;
    int value_ = 0;
    int dragStartValue_ = 0;
    bool dragging_ = false;
    int finger_ = -1;
    Handler handler_;
    DrawNode* drawing_ = nullptr;  // child
};

}  // namespace engine
