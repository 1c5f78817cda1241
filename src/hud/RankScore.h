#pragma once

#include "engine/nodes/Node.h"

namespace engine {
class Sprite;
}

// Rank badge. It follows PLAYER_LEVEL frame by frame, so a rank reached while the
// badge is up shows at once.
class RankScore : public engine::Node {
public:
    // style 1: the result screen's small badge, style 2: the level map's large one.
    static RankScore* create(int rank, int style);
    virtual bool init(int rank, int style);
    using engine::Node::init;
    void update(float dt) override;

    int rankShown() const { return rankShown_; }
    int style() const { return style_; }
    engine::Sprite* badge() const { return badge_; }

private:
    void showBadge(int rank);

    int style_ = 1;
    int rankShown_ = 0;
    engine::Sprite* badge_ = nullptr;  // child
};
