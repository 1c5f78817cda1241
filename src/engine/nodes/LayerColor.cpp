/*
 * Builds a coloured layer by storing the red, green and blue as node colour and the alpha as
 * opacity.
 */
#include "engine/nodes/LayerColor.h"

#include "engine/core/Director.h"

namespace engine {

LayerColor* LayerColor::create() { return create(Color4B{0, 0, 0, 0}); }

LayerColor* LayerColor::create(Color4B color) {
    const Size size = Director::getInstance()->getVisibleSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
    if (!Layer::init()) return false;
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    // Must follow Layer::init, which sets the content size to the visible size and would overwrite
    // this one.
    setContentSize(Size(width, height));
    return true;
}

}  // namespace engine
