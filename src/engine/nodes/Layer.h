#pragma once

#include "engine/core/Touch.h"
#include "engine/nodes/Node.h"

namespace engine {

// A full-screen node placed by its bottom-left corner that can take touches
// and the back key. Entering registers touches (if on), enters the node, then
// registers the back key (if on); leaving unregisters both and exits.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // How the layer takes touches once enabled: default priority 0, swallowing. It registers
    // before its children enter, so at one priority their own handlers (buttons) are asked first.
    void setTouchMode(int priority, bool swallows) {
        touchPriority_ = priority;
        touchSwallows_ = swallows;
    }
    virtual void registerWithTouchDispatcher();
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

protected:
    Layer() = default;

private:
    bool touchEnabled_ = false;
    bool touchSwallows_ = true;
    int touchPriority_ = 0;
    bool keypadEnabled_ = false;
};

}  // namespace engine
