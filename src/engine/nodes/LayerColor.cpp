#include "engine/nodes/LayerColor.h"

#include "engine/base/CreateWith.h"
#include "engine/core/Director.h"

namespace engine {

LayerColor* LayerColor::create() { return create(Color4B{0, 0, 0, 0}); }

LayerColor* LayerColor::create(Color4B color) {
    const Size size = Director::getInstance()->getVisibleSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    return createWith(new LayerColor(), &LayerColor::initWithColor, color, width, height);
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
    if (!Layer::init()) return false;
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

}  // namespace engine
