/*
 * Hangs a small text plate above a button, on the topmost ancestor of that button, where it fades
 * and removes itself. Both entry points climb the parent chain to that root and look the notice up
 * by tag, so no pointer to it is kept between calls.
 */
#include "frontend/CoinsShortNotice.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Node.h"
#include "state/Text.h"

using namespace engine;

namespace {

constexpr float kFontSize = 18.0f;
constexpr float kPadding = 6.0f;
constexpr float kAbove = 8.0f;  // between the button's top and the notice

// The screen's root: the notice sits above everything of the screen, panels included.
Node* screenOf(Node* node) {
    while (node && node->getParent()) node = node->getParent();
    return node;
}

}  // namespace

Node* CoinsShortNotice::current(Node* node) {
    Node* screen = screenOf(node);
    return screen ? screen->getChildByTag(kTag) : nullptr;
}

void CoinsShortNotice::show(Node* button) {
    Node* screen = screenOf(button);
    // A button without a parent is its own root, so there is no screen to hang on.
    if (!button || !screen || screen == button) return;
    if (Node* old = screen->getChildByTag(kTag)) old->removeFromParent();

    Label* words = Label::create(tr("notice.coins_short"), "", kFontSize);
    if (!words) return;
    words->setColor(Color3B{255, 214, 90});
    const Size text = words->getContentSize();
    // Horizontal padding counts on both sides, vertical padding once in total: 12 wider and 6
    // taller than the text.
    const Size box(text.width + 2 * kPadding, text.height + kPadding);
    LayerColor* plate = LayerColor::create(Color4B{40, 10, 6, 220}, box.width, box.height);
    auto* notice = Node::create();
    notice->setContentSize(box);
    notice->setAnchorPoint({0.5f, 0.5f});
    notice->addChild(plate);
    words->setPosition(box.width / 2, box.height / 2);
    notice->addChild(words);

    // Centred above the button, kept whole on the screen.
    const Rect bounds = button->boundingBox();
    Point top = button->getParent() ? button->getParent()->convertToWorldSpace(
                                          Point(bounds.getMidX(), bounds.getMaxY()))
                                    : Point(bounds.getMidX(), bounds.getMaxY());
    top = screen->convertToNodeSpace(top);
    const Size visible = Director::getInstance()->getVisibleSize();
    // A box 120 wide on an 800 wide screen keeps its centre within 60 to 740. The bounds stay in
    // order only while the box fits the screen.
    const float x = std::clamp(top.x, box.width / 2, visible.width - box.width / 2);
    const float y = std::clamp(top.y + kAbove + box.height / 2, box.height / 2, visible.height - box.height / 2);
    notice->setPosition(x, y);
    notice->setTag(kTag);
    screen->addChild(notice, kZOrder);

    for (Node* part : {static_cast<Node*>(plate), static_cast<Node*>(words)})
        part->runAction(Sequence::create({DelayTime::create(kShownSeconds), FadeOut::create(kFadeSeconds)}));
    // Removal comes after 0.9 + 0.3 = 1.2 seconds, just as both fades end.
    notice->runAction(Sequence::create({DelayTime::create(kShownSeconds + kFadeSeconds), RemoveSelf::create()}));
}
