/*
 * Rocks an aircraft when the shared skyIsRote flag has changed. Off sky levels init builds no
 * actions, which turns follow and rotate into no-ops.
 */
#include "enemies/SkyTilt.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/Node.h"
#include "state/globals.h"

using namespace engine;

void SkyTilt::init() {
    toggle_ = skyIsRote;
    if (IsSkyOrLand != 2) return;
    actions_ = Array::createWithCapacity(2);
    // 350 degrees is the same heading as -10, the mirror image of the first lean.
    for (float lean : {10.0f, 350.0f})
        actions_->addObject(Sequence::create({RotateTo::create(5, lean), RotateTo::create(5, 0)}));
}

void SkyTilt::follow(Node* unit) {
    if (!actions_ || toggle_ == skyIsRote) return;
    rotate(unit);
    toggle_ = skyIsRote;
}

void SkyTilt::rotate(Node* unit) const {
    if (actions_) unit->runAction(actions_->at<Action>(isRight ? 1 : 0));
}
