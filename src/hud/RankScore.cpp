/*
 * Shows a rank as a badge cut from a strip of badges stacked vertically. update watches
 * PLAYER_LEVEL and, when it changes, removes the old sprite and has showBadge cut a new one in the
 * same style.
 */
#include "hud/RankScore.h"

#include "engine/base/CreateWith.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/resources/TextureCache.h"
#include "state/SavedIndex.h"
#include "state/globals.h"

namespace {

struct BadgeStrip {
    const char* image;
    float width;
    float height;
};
constexpr BadgeStrip kStrips[2] = {{"UI/rank.png", 52, 20}, {"UI/rank2.png", 78, 32}};

// A style other than 2 gets the smaller strip.
const BadgeStrip& stripFor(int style) { return kStrips[style == 2 ? 1 : 0]; }

}  // namespace

RankScore* RankScore::create(int rank, int style) {
    return engine::createWith(
        new RankScore(), [](RankScore* object, auto... with) { return object->init(with...); }, rank, style);
}

bool RankScore::init(int rank, int style) {
    if (!engine::Node::init()) return false;
    auto* cache = engine::TextureCache::getInstance();
    for (const BadgeStrip& strip : kStrips) cache->addImage(strip.image);
    // Holds PLAYER_LEVEL and not the rank passed in, so a badge created for another rank stays
    // until PLAYER_LEVEL changes.
    rankShown_ = PLAYER_LEVEL;
    // showBadge picks the strip by style_, so this has to be set first.
    style_ = style;
    showBadge(rank);
    scheduleUpdate();
    return true;
}

void RankScore::update(float) {
    if (PLAYER_LEVEL == rankShown_) return;
    if (badge_) badge_->removeFromParent();
    badge_ = nullptr;
    showBadge(PLAYER_LEVEL);
    rankShown_ = PLAYER_LEVEL;
}

void RankScore::showBadge(int rank) {
    const BadgeStrip& strip = stripFor(style_);
    // A damaged store may hold any rank: cut within the strip.
    const float y = strip.height * static_cast<float>(rankIndex(rank));
    auto* texture = engine::TextureCache::getInstance()->addImage(strip.image);
    // Index 3 in the strip of height 20 starts at y = 60.
    auto* frame = engine::SpriteFrame::create(texture, engine::Rect(0, y, strip.width, strip.height));
    badge_ = engine::Sprite::createWithSpriteFrame(frame);
    if (badge_) addChild(badge_);
}
