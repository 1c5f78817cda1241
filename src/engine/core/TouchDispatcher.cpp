/*
 * Keeps a priority-sorted list of touch receivers and walks it for touches, hovers and wheel
 * turns. A beginning touch is offered down the list, and a receiver that accepts it has the finger
 * id noted in its entry; later phases of that finger reach only entries holding the id. Callbacks
 * may register, remove or dispatch again, so a depth counter guards the walks: above zero,
 * additions queue up and removals from the list only set a flag. When the outermost walk ends,
 * applyPending settles both.
 */
#include "engine/core/TouchDispatcher.h"

#include <algorithm>

namespace engine {

namespace {

bool contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

void TouchDispatcher::addTargetedHandler(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    // Entries flagged as removed don't count as registered, so a delegate removed during a
    // dispatch can be added again within it.
    if (!delegate || isRegistered(delegate)) return;
    Handler handler{delegate, dynamic_cast<Ref*>(delegate), priority, swallowsTouches, false, {}};
    if (dispatching_ > 0)
        pendingAdds_.push_back(std::move(handler));
    else
        insert(std::move(handler));
}

// With priorities -1, 0, 0, 5 in the list, a new 0 lands at index 1, ahead of both older zeros.
void TouchDispatcher::insert(Handler handler) {
    // Before every handler of the same or a higher priority: the later registration goes first.
    auto at = std::find_if(handlers_.begin(), handlers_.end(),
                           [&](const Handler& h) { return h.priority >= handler.priority; });
    handlers_.insert(at, std::move(handler));
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
    auto live = [&](const Handler& h) { return h.delegate == delegate && !h.removed; };
    return std::any_of(handlers_.begin(), handlers_.end(), live) ||
           std::any_of(pendingAdds_.begin(), pendingAdds_.end(), live);
}

// Additions still waiting in pendingAdds_ are not counted, although isRegistered already reports
// them.
unsigned TouchDispatcher::handlerCount() const {
    return static_cast<unsigned>(
        std::count_if(handlers_.begin(), handlers_.end(), [](const Handler& h) { return !h.removed; }));
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (!delegate) return;
    std::erase_if(pendingAdds_, [&](const Handler& h) { return h.delegate == delegate; });
    // Only flagged here: erasing during a dispatch would shift the indexes its loop runs on.
    for (Handler& handler : handlers_) {
        if (handler.delegate == delegate && !handler.removed) {
            handler.removed = true;
            hasRemoved_ = true;
        }
    }
    if (dispatching_ == 0) applyPending();
}

void TouchDispatcher::removeAllDelegates() {
    pendingAdds_.clear();
    for (Handler& handler : handlers_) handler.removed = true;
    hasRemoved_ = true;
    if (dispatching_ == 0) applyPending();
}

void TouchDispatcher::applyPending() {
    if (hasRemoved_) {
        // Moved out first: releasing an owner may run code that registers again.
        std::vector<Handler> dropped;
        for (auto it = handlers_.begin(); it != handlers_.end();) {
            if (it->removed) {
                dropped.push_back(std::move(*it));
                it = handlers_.erase(it);
            } else {
                ++it;
            }
        }
        hasRemoved_ = false;
        dropped.clear();
    }
    std::vector<Handler> adds;
    adds.swap(pendingAdds_);
    // Inserted in registration order, so of two waiting entries with equal priority the later one
    // ends up in front.
    for (Handler& handler : adds) insert(std::move(handler));
}

void TouchDispatcher::touchesBegan(int id, Point location, PointerKind kind) {
    dispatch(Phase::Began, id, location, kind);
}
// No kind is passed from here on: the touch keeps the one it began with.
void TouchDispatcher::touchesMoved(int id, Point location) { dispatch(Phase::Moved, id, location); }
void TouchDispatcher::touchesEnded(int id, Point location) { dispatch(Phase::Ended, id, location); }
void TouchDispatcher::touchesCancelled(int id, Point location) { dispatch(Phase::Cancelled, id, location); }

std::vector<TouchDispatcher::HandlerView> TouchDispatcher::handlersInOrder() const {
    std::vector<HandlerView> views;
    for (const Handler& h : handlers_)
        if (!h.removed) views.push_back({h.delegate, h.priority, h.swallows});
    return views;
}

TouchDelegate* TouchDispatcher::firstSwallowing(bool (*skip)(const TouchDelegate*)) const {
    for (const Handler& h : handlers_)
        if (!h.removed && h.swallows && !skip(h.delegate)) return h.delegate;
    return nullptr;
}

// Asks receivers in dispatch order until `ask` returns true; they stay alive meanwhile.
template <typename Ask>
void TouchDispatcher::askInOrder(Ask ask) {
    std::vector<RefPtr<Ref>> keep;
    keep.reserve(handlers_.size());
    // These references outlast applyPending below, so a receiver removed by a callback is not
    // released until the list is settled.
    for (const Handler& handler : handlers_) keep.push_back(handler.owner);
    ++dispatching_;
    const size_t count = handlers_.size();
    for (size_t i = 0; i < count; ++i) {
        if (handlers_[i].removed) continue;
        if (ask(handlers_[i].delegate)) break;
    }
    if (--dispatching_ == 0) applyPending();
}

Hover TouchDispatcher::pointerHovered(Point location) {
    lastHover_ = Hover::Pass;
    askInOrder([&](TouchDelegate* d) {
        lastHover_ = d->touchHovered(location);
        return lastHover_ != Hover::Pass;
    });
    return lastHover_;
}

bool TouchDispatcher::wheelScrolled(Point location, float notches) {
    bool scrolled = false;
    // The assignment is intended: its value both stops the walk and becomes the result.
    askInOrder([&](TouchDelegate* d) { return scrolled = d->touchScrolled(location, notches); });
    return scrolled;
}

// Say A (priority -1, not swallowing), B (0, swallowing) and C (5) are registered, and A and B
// accept finger 7. B's claim ends the began walk before C is asked. A move of 7 then goes to A and
// B, and the end takes 7 out of both claimed lists.
void TouchDispatcher::dispatch(Phase phase, int id, Point location, PointerKind kind) {
    auto finger =
        std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
    RefPtr<Touch> touch;
    if (phase == Phase::Began) {
        if (finger != fingers_.end()) fingers_.erase(finger);  // a lost end; start afresh
        touch = Touch::create(id, location, kind);
        fingers_.push_back({id, touch});
    } else {
        if (finger == fingers_.end()) return;  // never began: nobody claimed it
        touch = finger->touch;
        touch->moveTo(location);
        // Forgotten before the handlers run, as a nested dispatch may change fingers_ and
        // invalidate the iterator; the local touch keeps the object alive.
        if (phase == Phase::Ended || phase == Phase::Cancelled) fingers_.erase(finger);
    }

    // Every receiver of this dispatch stays alive until it ends. The list's storage comes from
    // the last dispatch (one a level, should a handler dispatch a touch itself).
    std::vector<RefPtr<Ref>> keep;
    if (!spareKeeps_.empty()) {
        keep = std::move(spareKeeps_.back());
        spareKeeps_.pop_back();
    }
    keep.reserve(handlers_.size());
    for (const Handler& handler : handlers_) keep.push_back(handler.owner);

    ++dispatching_;
    Event event;
    const size_t count = handlers_.size();  // additions wait in pendingAdds_, so indexes hold
    for (size_t i = 0; i < count; ++i) {
        Handler& handler = handlers_[i];
        if (handler.removed) continue;
        if (phase == Phase::Began) {
            if (!handler.delegate->touchBegan(touch, &event)) continue;
            Handler& claimer = handlers_[i];
            // A receiver that removed itself while accepting gets no claim, yet if it swallows,
            // the touch still stops at it.
            if (!claimer.removed) claimer.claimed.push_back(id);
            if (claimer.swallows) break;
            continue;
        }
        if (!contains(handler.claimed, id)) continue;
        const bool swallows = handler.swallows;
        // Dropped before the call: a handler that begins a new touch with the same id from inside
        // it would otherwise lose that fresh claim.
        if (phase != Phase::Moved) std::erase(handler.claimed, id);
        switch (phase) {
            case Phase::Moved:
                handler.delegate->touchMoved(touch, &event);
                break;
            case Phase::Ended:
                handler.delegate->touchEnded(touch, &event);
                break;
            default:
                handler.delegate->touchCancelled(touch, &event);
                break;
        }
        if (swallows) break;
    }
    if (--dispatching_ == 0) applyPending();
    keep.clear();  // may end a receiver, which may dispatch or register again
    // Handed back only once empty, so a dispatch started by the clearing can't pick up this list;
    // its capacity serves the next one.
    spareKeeps_.push_back(std::move(keep));
}

}  // namespace engine
