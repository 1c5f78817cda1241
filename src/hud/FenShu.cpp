/*
 * Draws a number as separate digit sprites cut from one strip image, with index 0 for the units in
 * both sprites_ and digits_. init prepares ten frames and ten one-frame animations and lays out
 * the first value; later updates touch only digits that changed and add or remove sprites at the
 * high end. value_ is used up by digitsOf, while shown_ keeps the number on display.
 */
#include "hud/FenShu.h"

#include "engine/actions/Actions.h"
#include "engine/actions/Animation.h"
#include "engine/base/CreateWith.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/resources/TextureCache.h"

using namespace engine;

namespace {
// Each image is one row of the digits 0 to 9.
struct DigitImage {
    const char* path;
    float width;
    float height;
};
constexpr DigitImage kImages[5] = {
    {"UI/shopInt.png", 13, 16}, {"UI/armorzhi.png", 8, 8},        {"UI/game_int.png", 11, 12},
    {"UI/shopCount.png", 9, 9}, {"UI/continuousNum.png", 30, 18},
};
constexpr int kMaxDigits = 100;
}  // namespace

FenShu* FenShu::create(int kind, int value) {
    return createWith(
        new FenShu(), [](FenShu* object, auto... with) { return object->init(with...); }, kind, value);
}

// 305 gives 5, 0, 3 and leaves v at 0; -4 gives a single 0 and leaves v at -4.
std::vector<int> FenShu::digitsOf(int& v) {
    std::vector<int> digits;
    if (v >= 1) {
        while (v > 0) {
            digits.push_back(v % 10);
            v /= 10;
        }
    } else {
        digits.push_back(0);
    }
    return digits;
}

bool FenShu::init(int kind, int value) {
    // The kind is checked here because it indexes kImages next.
    if (!Node::init() || kind < 0 || kind >= 5) return false;
    const DigitImage& image = kImages[kind];
    width_ = image.width;
    Texture2D* texture = TextureCache::getInstance()->addImage(image.path);
    sprites_ = Array::create();
    actions_ = Array::createWithCapacity(10);
    frames_ = Array::createWithCapacity(10);
    for (int k = 0; k < 10; ++k) {
        // Digit k starts k widths into the strip: for kind 4, digit 7 begins at x = 210.
        auto* frame = SpriteFrame::create(texture, Rect(k * image.width, 0, image.width, image.height));
        frames_->addObject(frame);
        auto* animation = Animation::create();
        animation->addSpriteFrame(frame);
        animation->setDelayPerUnit(0.01f);
        actions_->addObject(Animate::create(animation));
    }
    value_ = value;
    // Copied before digitsOf divides value_ down to 0.
    shown_ = value_;
    const std::vector<int> digits = digitsOf(value_);
    count_ = static_cast<int>(digits.size());
    for (int i = 0; i < count_; ++i) addDigit(i, digits[i]);
    return true;
}

Sprite* FenShu::digitSprite(int position) const {
    return position >= 0 ? sprites_->at<Sprite>(static_cast<unsigned>(position)) : nullptr;
}

Sprite* FenShu::addDigit(int position, int digit) {
    Sprite* sprite = Sprite::createWithSpriteFrame(frames_->at<SpriteFrame>(static_cast<unsigned>(digit)));
    if (!sprite) return nullptr;
    // Higher digits go left: position 2 at width 13 lands at x = -26.
    sprite->setPosition(-position * width_, 0);
    addChild(sprite);
    sprites_->addObject(sprite);
    if (position < kMaxDigits) digits_[position] = digit;
    return sprite;
}

// Needs a fresh value before each call: after a positive number value_ is 0, so a second call on
// its own would show 0.
void FenShu::fenshuUpdate() {
    shown_ = value_;
    const std::vector<int> digits = digitsOf(value_);
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (Sprite* sprite = digitSprite(i)) {
            if (digits_[i] != digits[i]) {
                // The stored action is shared by all positions, and two equal digits may change at
                // once, so each sprite runs its own clone.
                sprite->runAction(actions_->at<Action>(static_cast<unsigned>(digits[i]))->clone());
                digits_[i] = digits[i];
            }
        } else {
            addDigit(i, digits[i]);
        }
    }
    // Goes from the top down so that removals do not shift the indexes still to come. From 100 to
    // 99, only index 2 is removed.
    for (int i = static_cast<int>(sprites_->count()) - 1; i >= n; --i) {
        sprites_->at<Sprite>(static_cast<unsigned>(i))->removeFromParentAndCleanup(true);
        sprites_->removeObjectAtIndex(static_cast<unsigned>(i));
    }
    count_ = n;
}

void FenShu::show(int v) {
    // Compares with shown_, since value_ no longer holds the number after an update.
    if (v == shown_) return;
    value_ = v;
    fenshuUpdate();
}
