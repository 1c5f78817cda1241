#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// The root of a screen: visible size, placed by its bottom-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace engine
