#include "frontend/HB_show.h"

#include "engine/nodes/Sprite.h"
#include "engine/resources/TextureCache.h"
#include "support/Hebao.h"

namespace {
constexpr int kPreviewKind = 0;
constexpr float kInterval = 5.0f;
}  // namespace

HB_show* HB_show::create() { return engine::createAndInit(new HB_show()); }

bool HB_show::init() {
    if (!Select::init()) return false;
    if (engine::Sprite* ground = engine::Sprite::create("BG.jpg")) {
        ground->setPosition(size_.width / 2, size_.height / 2);
        ground->setScale(2);
        addChild(ground);
    }
    create_NPC();
    schedule(&HB_show::HB_fashe, kInterval);
    return true;
}

void HB_show::HB_fashe(float) { create_NPC(); }

void HB_show::create_NPC() {
    // The backdrop, drawn at 2, so shows at 0.3.
    setScale(0.15f);
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("bt/hedan.png");
    Hebao* bomb = Hebao::createWithTexture(texture, kPreviewKind);
    if (!bomb) return;
    bomb->setPosition(size_.width / 2, size_.height);
    bomb->setLayer(this);
    addChild(bomb);
}
