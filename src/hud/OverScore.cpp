/*
 * Counts up to a target with one sprite per decimal digit. update raises current_ each frame and
 * updateScore brings the sprites in line with it. sprites_ and digits_ share an index that starts
 * at the units, and digits_ records what each sprite shows, so only changed digits are switched.
 */
#include "hud/OverScore.h"

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/actions/Animation.h"
#include "engine/base/CreateWith.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/resources/TextureCache.h"
#include "hud/FenShu.h"

namespace {

constexpr const char* kDigitImage = "UI/overInt.png";
constexpr float kDigitWidth = 15;
constexpr float kDigitHeight = 20;
// Must not exceed the size of digits_, which is written without a further check.
constexpr int kMaxDigits = 100;
constexpr float kStepShare = 0.05f;

}  // namespace

OverScore* OverScore::create(int target) {
    return engine::createWith(
        new OverScore(), [](OverScore* object, auto... with) { return object->init(with...); }, target);
}

bool OverScore::init(int target) {
    if (!engine::Node::init()) return false;
    auto* texture = engine::TextureCache::getInstance()->addImage(kDigitImage);
    sprites_ = engine::Array::create();
    actions_ = engine::Array::createWithCapacity(10);
    frames_ = engine::Array::createWithCapacity(10);
    for (int k = 0; k < 10; ++k) {
        // Digit 7 is cut at x = 105. frames_ and actions_ are both indexed by the digit itself.
        auto* frame = engine::SpriteFrame::create(
            texture, engine::Rect(static_cast<float>(k) * kDigitWidth, 0, kDigitWidth, kDigitHeight));
        frames_->addObject(frame);
        auto* animation = engine::Animation::create();
        animation->addSpriteFrame(frame);
        animation->setDelayPerUnit(0.01f);
        actions_->addObject(engine::Animate::create(animation));
    }
    target_ = target;
    current_ = 0;
    updateScore();
    scheduleUpdate();
    return true;
}

void OverScore::update(float) {
    const float step = static_cast<float>(target_) * kStepShare;
    // A target of 200 steps by 10. A target of 15 would step by 0.75, which the cast to int would
    // cut back to no progress, so 1 is the least step.
    if (step <= 1)
        current_ += 1;
    else
        current_ = static_cast<int>(static_cast<float>(current_) + step);
    if (current_ < target_) {
        updateScore();
        return;
    }
    // The last step may overshoot, so the value is set to the target exactly.
    current_ = target_;
    updateScore();
    unscheduleUpdate();
}

engine::Sprite* OverScore::digitSprite(int position) const {
    return position >= 0 ? sprites_->at<engine::Sprite>(static_cast<unsigned>(position)) : nullptr;
}

// Appends to sprites_, so position must equal the current sprite count; updateScore works upwards
// from the units.
void OverScore::addDigit(int position, int digit) {
    auto* sprite = engine::Sprite::createWithSpriteFrame(frames_->at<engine::SpriteFrame>(digit));
    if (!sprite) return;
    sprite->setPosition(-static_cast<float>(position) * kDigitWidth, 0);
    addChild(sprite);
    sprites_->addObject(sprite);
    digits_[position] = digit;
}

void OverScore::updateScore() {
    int value = current_;  // the digits are taken from a copy: the current value stays
    const std::vector<int> digits = FenShu::digitsOf(value);
    const int n = std::min(static_cast<int>(digits.size()), kMaxDigits);
    for (int i = 0; i < n; ++i) {
        if (engine::Sprite* sprite = digitSprite(i)) {
            if (digits_[i] != digits[i]) {
                // Two positions may need the same digit at once, and an action drives one node, so
                // each sprite runs its own clone.
                sprite->runAction(actions_->at<engine::Action>(digits[i])->clone());
                digits_[i] = digits[i];
            }
        } else {
            addDigit(i, digits[i]);
        }
    }
    // Going from the highest index down keeps the remaining indexes valid during removal.
    for (int i = static_cast<int>(sprites_->count()) - 1; i >= n; --i) {
        sprites_->at<engine::Sprite>(i)->removeFromParent();
        sprites_->removeObjectAtIndex(i);
    }
    count_ = n;
}
