#pragma once

#include "frontend/Select.h"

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

protected:
    HB_show() = default;
};
