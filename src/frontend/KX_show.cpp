/*
 * Drops shells over a scaled-down battlefield on a timer. create_DZ makes a shell, hangs it on
 * this layer and enters it in the shared list KX_BT; onExit finds the preview's own shells there
 * by their parent and takes them out before the base class leaves.
 */
#include "frontend/KX_show.h"

#include "engine/base/Array.h"
#include "engine/base/Random.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/resources/TextureCache.h"
#include "state/RemoveWhere.h"
#include "state/globals.h"
#include "support/KongXi.h"

namespace {
constexpr int kPreviewKind = 0;
constexpr int kShellZ = 999;
constexpr float kInterval = 0.1f;
}  // namespace

KX_show* KX_show::create() { return engine::createAndInit(new KX_show()); }

bool KX_show::init() {
    if (!Select::init()) return false;
    setScale(0.3f);
    if (engine::Sprite* ground = engine::Sprite::create("BG.jpg")) {
        ground->setPosition(size_.width / 2, size_.height / 2);
        addChild(ground);
    }
    schedule(&KX_show::create_DZ, kInterval);
    return true;
}

void KX_show::create_DZ(float) {
    engine::Texture2D* sheet = engine::TextureCache::getInstance()->addImage("bt/kongxi.png");
    engine::SpriteFrame* frame = engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 20, 120));
    // The start lies around the top right corner: a remainder of 0 in a puts x 50 left of the
    // right edge, 99 puts it 49 beyond.
    const int a = engine::randomInt(), b = engine::randomInt();
    const engine::Point start(size_.width + static_cast<float>(a % 100) - 50,
                              size_.height + static_cast<float>(b % 100));
    KongXi* shell = KongXi::createWithSpriteFrame(frame, start, this, kPreviewKind);
    if (!shell) return;
    // Being a child of this layer is what onExit recognises a shell by, so a shell entered in
    // KX_BT must also be added here.
    addChild(shell, kShellZ);
    if (KX_BT) KX_BT->addObject(shell);
}

void KX_show::onExit() {
    // Shells still in flight stop with the preview and would never finish:
    // none of them may stay behind in the list.
    removeWhere<KongXi>(
        KX_BT, [this](KongXi* shell) { return shell->getParent() == this; }, [](KongXi*) {});
    Select::onExit();
}
