#pragma once

#include "frontend/Select.h"

namespace engine {
class Sprite;
}

// The strike page's nuclear-strike preview: a bomb falls on a small battlefield
// every 5 s and bursts into its blast, which shakes this preview (it is the
// first entry of `layer_arr` while the strike page is up). Its bombs and blasts
// join no shared list.
class HB_show : public Select {
public:
    static HB_show* create();
    bool init() override;
    void create_NPC();
    void HB_fashe(float dt);

    // A blast's white flash is laid over exactly the small battlefield, which is
    // what the page's window shows, rather than over the preview's own screen area.
    using Select::addChild;
    void addChild(engine::Node* child, int zOrder, int tag) override;

    engine::Sprite* ground() const { return ground_; }

protected:
    HB_show() = default;

private:
    engine::Sprite* ground_ = nullptr;  // child, drawn at 2 so it fills the window
};
