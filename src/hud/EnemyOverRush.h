#pragma once

#include "engine/base/Geometry.h"
#include "engine/nodes/Node.h"

// Rush warning: two stripes slide in, the word zooms, the whole banner blinks and goes.
class EnemyOverRush : public engine::Node {
public:
    static EnemyOverRush* create();
    bool init() override;

    void createTile();
    void tileBack();
    void createWords();
    void createTriangle();
    void warningBack();
    void actionBack();

private:
    engine::Size visible_;
};
