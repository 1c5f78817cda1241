/*
 * Drops a bomb sprite to the middle of the visible area, then starts a Hebao_Act blast from the
 * callback that ends the move. A nonzero kind falls for 0.5 s and afterwards only clears active_.
 * Kind 0 falls for 0.1 s and removes itself.
 */
#include "support/Hebao.h"

#include "engine/actions/Actions.h"
#include "engine/base/Array.h"
#include "engine/base/CreateWith.h"
#include "state/globals.h"
#include "support/Hebao_Act.h"
#include "weapons/WholeTexture.h"

using namespace engine;

Hebao* Hebao::createWithTexture(Texture2D* texture, int kind) {
    return createWith(
        new Hebao(), [](Hebao* object, auto... with) { return object->initWithTexture(with...); }, texture,
        kind);
}

bool Hebao::initWithTexture(Texture2D* texture, int kind) {
    if (!texture || !Sprite::initWithTexture(texture, wholeTexture(texture))) return false;
    active_ = 1;
    kind_ = kind;
    float fall = 0.1f;
    if (kind != 0) {
        if (HB_arr) HB_arr->addObject(this);
        fall = 0.5f;
    }
    runAction(Sequence::create({MoveTo::create(fall, Point(visible_.width / 2, visible_.height / 2)),
                                CallFunc::create(this, &Hebao::cal_back)}));
    return true;
}

void Hebao::cal_back() {
    // The blast goes on the bomb's layer, not on the bomb itself, so it plays on after the bomb is
    // removed.
    if (Hebao_Act* blast = Hebao_Act::create(kind_)) {
        if (Node* owner = layer()) owner->addChild(blast, 2001);
        blast->setPosition(Point(visible_.width / 2, visible_.height));
    }
    if (kind_ != 0) {
        // The main loop takes the bomb away.
        active_ = 0;
        return;
    }
    removeFromParentAndCleanup(true);
}
