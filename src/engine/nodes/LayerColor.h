/*
 * Declares a layer that is filled with one colour, has its own blend function and can be resized
 * one side at a time.
 */
#pragma once

#include "engine/base/BlendFunc.h"
#include "engine/base/Color.h"
#include "engine/nodes/Layer.h"

namespace engine {

// A plain coloured rectangle, full screen unless sized; takes no touches.
class LayerColor : public Layer {
public:
    // Black and clear.
    static LayerColor* create();
    // Takes its size from the Director's visible size at the time of the call; later changes there
    // do not reach it.
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    virtual bool initWithColor(Color4B color, float width, float height);

    void changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }
    void changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(DrawList& list, const AffineTransform& nodeToWorld) override;

protected:
    LayerColor() = default;

private:
    BlendFunc blend_ = BlendFunc::normal();
};

}  // namespace engine
