#pragma once

#include "frontend/Select.h"

// The strike page's air-raid preview: ten shells a second streak in over a small
// battlefield and burst, each burst swelling this preview a little (it is the
// second entry of `layer_arr` while the strike page is up). Its shells are in
// `KX_BT` while they fly; the shop takes the finished ones out, and the preview
// takes out the rest when it goes.
class KX_show : public Select {
public:
    static KX_show* create();
    bool init() override;
    void onExit() override;
    void create_DZ(float dt);

protected:
    KX_show() = default;
};
