/*
 * Sizes a scene to the director's visible area and lets its position ignore the centred anchor.
 */
#include "engine/nodes/Scene.h"

#include "engine/core/Director.h"

namespace engine {

Scene* Scene::create() { return createAndInit(new Scene()); }

bool Scene::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace engine
