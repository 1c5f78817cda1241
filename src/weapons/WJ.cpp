/*
 * Turns a touch point into one of nine directions and runs the matching action. xuanzhuan measures
 * the angle from the gun to the point, directionForAngle finds its sector, and direction_ keeps
 * the tag of the action last run, so a drag within one sector does not restart it. Subclasses fill
 * directionActions_ in their init; until then nothing turns.
 */
#include "weapons/WJ.h"

#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/platform/AudioEngine.h"

using namespace engine;

namespace {
// Upper bounds (inclusive) of directions 1 to 8; anything above is 9. The middle
// sector is deliberately lopsided: -20 to +10 degrees.
constexpr float kSectorTop[8] = {-50.0f, -40.0f, -30.0f, -20.0f, 10.0f, 30.0f, 40.0f, 50.0f};
}  // namespace

WJ::WJ() : visible_(Director::getInstance()->getVisibleSize()) {}

Point WJ::touchPoint(Touch* touch) { return touch ? touch->getLocation() : Point(); }

int WJ::directionForAngle(float degrees) {
    // Comparisons with NaN are false, so without this check it would fall through to 9.
    if (std::isnan(degrees)) return 0;
    // The bounds ascend, so the first match wins: -20 gives 4, 0 and 10 give 5, 10.5 gives 6.
    for (int i = 0; i < 8; ++i)
        if (degrees <= kSectorTop[i]) return i + 1;
    return 9;
}

void WJ::xuanzhuan(Point p) {
    // A touch level with the gun or below it would otherwise swing the angle to 90 degrees or
    // beyond.
    if (p.y < visible_.height / 5) p.y = visible_.height / 5;
    const Point at = getPosition();
    const auto degrees = static_cast<float>(std::atan2(p.x - at.x, p.y - at.y) * 180.0 / std::numbers::pi);
    const int direction = directionForAngle(degrees);
    if (direction == 0 || !directionActions_) return;
    auto* action = directionActions_->at<Action>(static_cast<unsigned>(direction - 1));
    if (!action || action->getTag() == direction_) return;
    stopAllActions();
    runAction(action);
    direction_ = action->getTag();
}

float WJ::aimPan() const { return 0.5f * engine::panAcross(target_.x, visible_.width); }
