/*
 * Shows the streak title with its number, pops and fades both over 0.1 + 0.1 + 0.5 = 0.7 s, and
 * then sets alive_ to 0. The banner does not remove itself: its owner has to poll alive() and take
 * it away.
 */
#include "hud/ContinuousKill.h"

#include "engine/actions/Actions.h"
#include "engine/base/CreateWith.h"
#include "engine/nodes/Sprite.h"
#include "hud/FenShu.h"

using namespace engine;

ContinuousKill* ContinuousKill::create(int count, Point position) {
    return createWith(
        new ContinuousKill(), [](ContinuousKill* object, auto... with) { return object->init(with...); },
        count, position);
}

// The number grows to the left from its units digit, so longer numbers start further right to
// clear the title: 9 gives 60, 10 and 90 give 100, 91 gives 120.
float ContinuousKill::numberX(int count) { return count <= 9 ? 60.0f : count <= 90 ? 100.0f : 120.0f; }

bool ContinuousKill::init(int count, Point position) {
    if (!Node::init()) return false;
    count_ = count;
    position_ = position;
    alive_ = 1;
    setPosition(position);
    moveAndFade();
    createKillShow();
    return true;
}

void ContinuousKill::moveAndFade() {
    // The fade takes the title and the number together.
    runAction(Sequence::create({ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 1.0f),
                                FadeOut::create(0.5f), CallFunc::create(this, &ContinuousKill::actionBack)}));
}

void ContinuousKill::createKillShow() {
    title_ = Sprite::create("UI/continuousTile.png");
    if (title_) addChild(title_);
    if (FenShu* number = FenShu::create(4, count_)) {
        number->setPosition(numberX(count_), 0);
        addChild(number);
    }
}

void ContinuousKill::actionBack() { alive_ = 0; }
