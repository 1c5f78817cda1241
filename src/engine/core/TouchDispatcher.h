#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Touch.h"

namespace engine {

// Targeted touch dispatch. Lower priority first; among equal priorities the
// later registration first. A claiming swallower keeps the touch from the
// handlers after it. Changes made during a dispatch apply after it, except
// that a removed handler gets nothing more at once.
class TouchDispatcher {
public:
    // The delegate must be a Ref (a node); it is retained while registered. Registering twice is a no-op.
    void addTargetedHandler(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const TouchDelegate* delegate) const;
    unsigned handlerCount() const;

    // Input from the app and tests: a finger id and a design-space point.
    void touchesBegan(int id, Point location, PointerKind kind = PointerKind::Finger);
    void touchesMoved(int id, Point location);
    void touchesEnded(int id, Point location);
    void touchesCancelled(int id, Point location);

    // A pointer moving with no press: receivers in dispatch order until one
    // answers other than Pass. The answer is kept for the host's pointer.
    Hover pointerHovered(Point location);
    Hover lastHover() const { return lastHover_; }
    // A wheel: receivers in dispatch order until one scrolls.
    bool wheelScrolled(Point location, float notches);

    // The live receivers in dispatch order, for focus walking.
    struct HandlerView {
        TouchDelegate* delegate;
        int priority;
        bool swallows;
    };
    std::vector<HandlerView> handlersInOrder() const;
    // The first live swallowing receiver in dispatch order that `skip` does not pass over; no allocation.
    TouchDelegate* firstSwallowing(bool (*skip)(const TouchDelegate*)) const;

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler {
        TouchDelegate* delegate;
        RefPtr<Ref> owner;
        int priority;
        bool swallows;
        bool removed;
        std::vector<int> claimed;  // finger ids
    };
    struct Finger {
        int id;
        RefPtr<Touch> touch;
    };
    void dispatch(Phase phase, int id, Point location, PointerKind kind = PointerKind::Finger);
    template <typename Ask>
    void askInOrder(Ask ask);
    void insert(Handler handler);
    void applyPending();

    std::vector<Handler> handlers_;
    std::vector<Handler> pendingAdds_;
    std::vector<Finger> fingers_;
    // The keep-alive lists of finished dispatches, kept so that a touch allocates nothing.
    std::vector<std::vector<RefPtr<Ref>>> spareKeeps_;
    int dispatching_ = 0;
    bool hasRemoved_ = false;
    Hover lastHover_ = Hover::Pass;
};

}  // namespace engine
