#pragma once

#include <functional>
#include <type_traits>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"

namespace engine {

// Calls back when reached. The receiver is not owned: a call-back stored on
// its own node would otherwise keep the node alive; a receiver that is gone
// is simply not called.
class CallFunc : public ActionInstant {
public:
    template <typename T>
    static CallFunc* create(std::type_identity_t<T>* receiver, void (T::*member)()) {
        return make<CallFunc>(receiver, [member](Ref* r, Node*, Ref*) { (static_cast<T*>(r)->*member)(); });
    }
    static CallFunc* create(std::function<void()> function);
    void update(double t) override;
    CallFunc* clone() const override;

protected:
    using Invoke = std::function<void(Ref* receiver, Node* sender, Ref* object)>;
    template <typename A>
    static A* make(Ref* receiver, Invoke invoke, Ref* object = nullptr) {
        auto* action = new A();
        action->receiver_ = WeakRef<Ref>(receiver);
        action->hasReceiver_ = receiver != nullptr;
        action->invoke_ = std::move(invoke);
        action->object_ = object;
        action->autorelease();
        return action;
    }

private:
    WeakRef<Ref> receiver_;
    bool hasReceiver_ = false;
    Invoke invoke_;
    RefPtr<Ref> object_;  // owned: usually an action, which never owns its call-back
};

// Passes the node that runs the action.
class CallFuncN : public CallFunc {
public:
    template <typename T, typename A>
    static CallFuncN* create(std::type_identity_t<T>* receiver, void (T::*member)(A*)) {
        return make<CallFuncN>(
            receiver, [member](Ref* r, Node* sender, Ref*) { (static_cast<T*>(r)->*member)(sender); });
    }
};

// Passes a chosen object, such as a tagged action whose tag the receiver reads.
class CallFuncO : public CallFunc {
public:
    template <typename T, typename A>
    static CallFuncO* create(std::type_identity_t<T>* receiver, void (T::*member)(A*), Ref* object) {
        return make<CallFuncO>(
            receiver, [member](Ref* r, Node*, Ref* o) { (static_cast<T*>(r)->*member)(static_cast<A*>(o)); },
            object);
    }
};

}  // namespace engine
