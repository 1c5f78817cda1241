#include "frontend/HB_show.h"

#include <algorithm>

#include "engine/nodes/Sprite.h"
#include "engine/resources/TextureCache.h"
#include "support/Hebao.h"
#include "support/Hebao_Act.h"

namespace {
constexpr int kPreviewKind = 0;
constexpr float kInterval = 5.0f;
}  // namespace

HB_show* HB_show::create() { return engine::createAndInit(new HB_show()); }

bool HB_show::init() {
    if (!Select::init()) return false;
    if ((ground_ = engine::Sprite::create("BG.jpg"))) {
        ground_->setPosition(size_.width / 2, size_.height / 2);
        ground_->setScale(2);
        addChild(ground_);
    }
    // Called directly so the first bomb need not wait out the interval; it also sets the layer's
    // scale.
    create_NPC();
    schedule(&HB_show::HB_fashe, kInterval);
    return true;
}

void HB_show::HB_fashe(float) { create_NPC(); }

void HB_show::addChild(engine::Node* child, int zOrder, int tag) {
    Select::addChild(child, zOrder, tag);
    // The blast has laid its flash on this layer by the time it arrives here itself:
    // a round glow as tall as the small battlefield, in its middle.
    auto* blast = dynamic_cast<Hebao_Act*>(child);
    engine::Sprite* flash = blast ? blast->flash() : nullptr;
    if (!flash || flash->getParent() != this || !ground_) return;
    const engine::Size cover = flash->getContentSize();
    if (cover.width <= 0 || cover.height <= 0) return;
    const engine::Rect field = ground_->boundingBox();
    flash->setScale(std::min(field.size.width, field.size.height) / std::max(cover.width, cover.height));
    flash->setPosition(field.getMidX(), field.getMidY());
}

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
