/*
 * Keeps a keyboard focus over whatever controls the touch receivers report, and draws a ring round
 * the focused one. No list of controls is kept between calls: moving, pressing and drawing each
 * rescan the dispatcher's handlers, and current() then matches the stored identity against the
 * fresh list or picks a replacement. What survives between calls is that identity, its last
 * centre, and the scene and modal panel it belongs to; the pointers among these are compared, not
 * followed, so a control may vanish between two calls.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Menu.h"

namespace engine {
namespace {

constexpr int kRingZ = 1 << 30;  // above everything a screen draws
constexpr float kRingGap = 3.0f;
constexpr float kRingWidth = 2.5f;
constexpr Color4B kRingColour{255, 220, 40, 255};
constexpr float kRowTolerance = 12.0f;  // centres this close in height read as one row

Point centre(const Rect& r) { return {r.getMidX(), r.getMidY()}; }

// Reading order: rows from the top, then left to right.
bool readsBefore(const FocusTarget& a, const FocusTarget& b) {
    // The y axis points up, so the larger y is read first. Centres (300, 200) and (100, 208)
    // differ by 8 in height, which is one row, so the one at x 100 comes first.
    const Point ca = centre(a.box), cb = centre(b.box);
    if (std::fabs(ca.y - cb.y) > kRowTolerance) return ca.y > cb.y;
    return ca.x < cb.x;
}

// A swallowing receiver that is not a menu takes every touch: what lies beneath is out of reach.
bool isMenu(const TouchDelegate* delegate) { return dynamic_cast<const Menu*>(delegate) != nullptr; }

}  // namespace

FocusNavigator::FocusNavigator() = default;

// The ring hangs in a scene as a child, so letting go of the RefPtr alone would not take it off
// the screen.
FocusNavigator::~FocusNavigator() {
    if (ring_) ring_->removeFromParent();
}

TouchDelegate* FocusNavigator::frontModal() {
    return Director::getInstance()->getTouchDispatcher()->firstSwallowing(isMenu);
}

FocusNavigator::Screen FocusNavigator::scan() {
    Screen screen;
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
    for (const TouchDispatcher::HandlerView& h : touches->handlersInOrder()) {
        // A receiver reports before it is tested for being modal, so a modal panel's own controls
        // are in the list and only those behind it are cut off.
        h.delegate->addFocusTargets(screen.targets);
        if (h.swallows && !isMenu(h.delegate)) {
            screen.modal = h.delegate;
            break;
        }
    }
    // Two reports of one control (a menu inside a panel that lists it too) count once.
    std::vector<FocusTarget> unique;
    // The first report of an identity wins, so its box and tap point are the ones kept.
    for (const FocusTarget& t : screen.targets)
        if (std::none_of(unique.begin(), unique.end(),
                         [&](const FocusTarget& u) { return u.identity == t.identity; }))
            unique.push_back(t);
    std::stable_sort(unique.begin(), unique.end(), readsBefore);
    screen.targets = std::move(unique);
    return screen;
}

// The result points into the screen passed in and is valid only as long as that Screen lives. The
// call can also change the focus, so even a plain query may move it.
const FocusTarget* FocusNavigator::current(const Screen& screen) {
    // A new screen or a new panel in front starts from its first control in reading order.
    const Scene* scene = Director::getInstance()->getRunningScene();
    if (scene != scene_ || screen.modal != modal_) {
        scene_ = scene;
        modal_ = screen.modal;
        focused_ = nullptr;
    }
    // With nothing to focus on the same screen, the old identity and centre stay, so a control
    // that comes back is focused again.
    if (screen.targets.empty()) return nullptr;
    for (const FocusTarget& t : screen.targets)
        if (t.identity == focused_) return &t;
    // The focused control went (a panel closed, a list scrolled): the nearest takes over.
    const FocusTarget* best = &screen.targets.front();
    // Distance counts only when a focus was lost. With the last centre at (100, 100), a control at
    // (100, 160) is 60 away and beats one at (180, 100), which is 80 away.
    if (focused_) {
        float bestDistance = std::numeric_limits<float>::max();
        for (const FocusTarget& t : screen.targets) {
            const Point c = centre(t.box);
            const float d = std::hypot(c.x - lastCentre_.x, c.y - lastCentre_.y);
            if (d < bestDistance) bestDistance = d, best = &t;
        }
    }
    focused_ = best->identity;
    lastCentre_ = centre(best->box);
    return best;
}

bool FocusNavigator::move(Direction direction) {
    const Screen screen = scan();
    const FocusTarget* from = current(screen);
    if (!from) return false;
    const Point a = centre(from->box);
    const FocusTarget* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const FocusTarget& t : screen.targets) {
        if (&t == from) continue;
        const Point b = centre(t.box);
        const float dx = b.x - a.x, dy = b.y - a.y;
        // along is the distance in the pressed direction, positive when the control lies ahead;
        // across is the offset to the side.
        float along = 0, across = 0;
        switch (direction) {
            case Direction::Up: along = dy, across = dx; break;
            case Direction::Down: along = -dy, across = dx; break;
            case Direction::Right: along = dx, across = dy; break;
            case Direction::Left: along = -dx, across = dy; break;
        }
        // Controls behind or level with the focus are no candidates, so Down cannot land on a
        // neighbour in the same row.
        if (along <= 1.0f) continue;
        // Straight ahead first: a step to the side costs twice a step forward.
        const float score = along + 2.0f * std::fabs(across);
        // Going right from (100, 100), a control at (200, 100) scores 100 and one at (150, 140)
        // scores 50 + 80 = 130, so the first wins. On equal scores the earlier in reading order
        // stays.
        if (score < bestScore) bestScore = score, best = &t;
    }
    if (!best) return false;
    focused_ = best->identity;
    lastCentre_ = centre(best->box);
    refresh();
    return true;
}

void FocusNavigator::next(bool backwards) {
    const Screen screen = scan();
    const FocusTarget* from = current(screen);
    if (!from) return;
    const auto count = static_cast<long>(screen.targets.size());
    const long at = from - screen.targets.data();
    // The second addition of count keeps the remainder from going negative: with three controls, a
    // step back from 0 gives -1, then 2. count is at least 1 here, since current() found a
    // control.
    const long to = ((at + (backwards ? -1 : 1)) % count + count) % count;
    focused_ = screen.targets[size_t(to)].identity;
    lastCentre_ = centre(screen.targets[size_t(to)].box);
    refresh();
}

bool FocusNavigator::pressPoint(Point* at) {
    const Screen screen = scan();
    if (const FocusTarget* target = current(screen)) {
        *at = target->tap;
        return true;
    }
    // With no control to focus, the press goes to the middle of the visible area. Without a
    // running scene the result is false and the caller's point is left untouched.
    if (!Director::getInstance()->getRunningScene()) return false;
    const Size size = Director::getInstance()->getVisibleSize();
    *at = Point(size.width / 2, size.height / 2);
    return true;
}

bool FocusNavigator::focusedBox(Rect* box) {
    const Screen screen = scan();
    const FocusTarget* target = current(screen);
    if (!target) return false;
    *box = target->box;
    return true;
}

void FocusNavigator::showRing(bool shown) {
    if (shown_ == shown) return;
    shown_ = shown;
    refresh();
}

void FocusNavigator::refresh() {
    Rect box;
    // shown_ is tested first, so a hidden ring costs no scan and leaves the focus alone.
    if (shown_ && focusedBox(&box))
        drawRing(&box);
    else
        drawRing(nullptr);
}

void FocusNavigator::drawRing(const Rect* box) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!box || !scene) {
        // The node is only detached; ring_ still holds it for the next time it is shown.
        if (ring_) ring_->removeFromParent();
        return;
    }
    if (!ring_) ring_ = DrawNode::create();
    // After a scene change the ring still hangs in the old scene and has to move to the running
    // one.
    if (ring_->getParent() != scene) {
        ring_->removeFromParent();
        scene->addChild(ring_, kRingZ);
    }
    // Without clearing, the segments of earlier frames would stay and leave a trail behind a
    // moving control.
    ring_->clear();
    const float x0 = box->origin.x - kRingGap, y0 = box->origin.y - kRingGap;
    const float x1 = box->origin.x + box->size.width + kRingGap;
    const float y1 = box->origin.y + box->size.height + kRingGap;
    const Point corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int i = 0; i < 4; ++i) ring_->drawSegment(corners[i], corners[(i + 1) % 4], kRingWidth, kRingColour);
}

}  // namespace engine
