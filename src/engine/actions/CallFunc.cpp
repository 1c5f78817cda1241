#include "engine/actions/CallFunc.h"

#include "engine/nodes/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return make<CallFunc>(nullptr, [function = std::move(function)](Ref*, Node*, Ref*) { function(); });
}

void CallFunc::update(double) {
    if (!invoke_) return;
    Ref* receiver = receiver_.get();
    if (hasReceiver_ && !receiver) return;
    // The receiver and the node may remove themselves; both live until the call returns.
    RefPtr<Ref> keepReceiver(receiver);
    RefPtr<Node> keepSender(target_);
    RefPtr<Action> keepSelf(this);
    invoke_(receiver, keepSender.get(), object_);
}

CallFunc* CallFunc::clone() const {
    CallFunc* copy = make<CallFunc>(receiver_.get(), invoke_, object_);
    copy->hasReceiver_ = hasReceiver_;
    return copy;
}

}  // namespace engine
