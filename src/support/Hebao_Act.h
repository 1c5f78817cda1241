#pragma once

#include "engine/base/WeakRef.h"
#include "weapons/TX.h"

// The nuclear blast: 64 frames over 5.12 s, a long shake and a white flash over the whole
// battle. Until the flash has faded (4 s) every enemy in npc_arr is destroyed, those that
// appear meanwhile too. Kind 1 in battle (joins HBTX_arr, its flash HBTX_shan); kind 0 in the
// shop's preview, which joins no list, kills nothing and takes its flash and itself away.
class Hebao_Act : public TX {
public:
    static Hebao_Act* create(int kind);
    virtual bool init(int kind);
    using TX::init;
    void update(float dt) override;

    void out_back();
    void shanBack();

    int kind() const { return kind_; }
    engine::Sprite* flash() const { return flash_.get(); }

private:
    engine::Node* shaken_ = nullptr;         // entry 0 of layer_arr, not owned
    engine::WeakRef<engine::Sprite> flash_;  // child of the shaken node
    int kind_ = 1;
    bool flashEnded_ = false;
};
