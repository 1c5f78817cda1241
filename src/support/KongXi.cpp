#include "support/KongXi.h"

#include <cmath>
#include <numbers>

#include "engine/actions/Actions.h"
#include "engine/base/Array.h"
#include "engine/base/CreateWith.h"
#include "engine/base/Random.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/resources/TextureCache.h"
#include "state/globals.h"
#include "support/DZ_kongxi_TX.h"

using namespace engine;

namespace {
constexpr const char* kShellSheet = "bt/kongxi.png";
constexpr float kShellWidth = 20, kShellHeight = 120;
}  // namespace

KongXi* KongXi::createWithSpriteFrame(SpriteFrame* frame, Point point, Node* layer, int kind) {
    return createWith(
        new KongXi(), [](KongXi* object, auto... with) { return object->initWithSpriteFrame(with...); },
        frame, point, layer, kind);
}

bool KongXi::initWithSpriteFrame(SpriteFrame* frame, Point p, Node* layer, int kind) {
    if (!Sprite::initWithSpriteFrame(frame)) return false;
    kind_ = kind;
    layer_ = layer;
    flag_ = 1;
    setPosition(p);

    Texture2D* sheet = TextureCache::getInstance()->addImage(kShellSheet);
    auto* flicker = Animation::createWithSpriteFrames(
        {SpriteFrame::create(sheet, Rect(0, 0, kShellWidth, kShellHeight)),
         SpriteFrame::create(sheet, Rect(kShellWidth, 0, kShellWidth, kShellHeight))},
        0.1f);

    const float H = visible_.height;
    const float nearLine = H / 4 + 20;
    const float r1 = random01(), r2 = random01(), r3 = random01();
    target_ = Point(150 + 500 * r1, nearLine + r2 * H / 3);
    // Clockwise from straight up, so that the streak lies along its path.
    setRotation(static_cast<float>(std::atan2(p.x - target_.x, p.y - target_.y) * 180.0 / std::numbers::pi));
    // 1 at the nearest target line, smaller farther up the field.
    scale_ = (480 - target_.y) / (480 - nearLine);

    runAction(RepeatForever::create(Animate::create(flicker)));
    runAction(ScaleTo::create(std::fabs(target_.x - p.x) / 1000, scale_ + 1));
    auto* fall = MoveTo::create(0.1 + 0.3 * r3, target_);
    fall->setTag(kFallTag);
    runAction(Sequence::create({fall, CallFuncO::create(this, &KongXi::call_back, fall)}));
    return true;
}

// The keeper of the shells (the battle's main loop or the shop preview) removes a finished one.
void KongXi::update(float) {}

void KongXi::call_back(Ref* sender) {
    auto* move = dynamic_cast<Action*>(sender);
    if (!move || move->getTag() != kFallTag) return;
    const Size size = getContentSize();
    const Point at = getPosition();
    auto* burst = DZ_kongxi_TX::createWithSpriteFrame(
        burstFirstFrame(), Point(at.x - size.width / 2, at.y + size.height / 2 + 10), kind_);
    if (burst) {
        if (Node* owner = layer()) owner->addChild(burst);
        burst->setScale(scale_);
        // Only a battle's bursts can hit; a preview's would pile up in the list for ever.
        if (kind_ != 0 && DZ_k_arr) DZ_k_arr->addObject(burst);
    }
    alive_ = 0;
}
