/*
 * Shows one of six battle lessons as a layer over the screen. init picks the lesson by its kind,
 * dims the screen and marks the machine gun as not ready. Lesson 0 dims everything and ends with a
 * tap anywhere, while the others leave a lit disc around a button, send a finger to it and end
 * with a tap on the mark there. That tap clears active_ and makes the gun ready again.
 */
#include "battle/CBlank.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/CreateWith.h"
#include "engine/core/Director.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "state/globals.h"

namespace {

constexpr int kTouchPriority = -128;
// Above the clipped dimming, which is added at 1, so the picture and the finger stay bright.
constexpr int kPictureZ = 2;
// Both the table's size and the range checks on a kind rest on this, so a new lesson needs a new
// row and a higher count together.
constexpr int kLessonCount = 6;

struct Lesson {
    engine::Point spot;  // the button taught, none for firing
    const char* picture;
};
// A lesson's kind is its index here, so the order matters: touchEnded treats kinds from 2 up
// differently.
constexpr Lesson kLessons[kLessonCount] = {
    {{0, 0}, "UI/studyShow1.png"},      // firing: the whole screen
    {{754, 171}, "UI/studyShow2.png"},  // grenades, on day levels
    {{30, 300}, "UI/studyShow3.png"},   // air raid
    {{754, 300}, "UI/studyShow4.png"},  // health pack, on day levels
    {{30, 171}, "UI/studyShow5.png"},   // nuclear strike
    {{754, 157}, "UI/studyShow6.png"},  // flares, on night levels
};

// One beat takes twice `seconds`: the mark's pulse(0.5, 1.1) grows for half a second and shrinks
// back for another.
engine::Action* pulse(float seconds, float scale) {
    return engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(seconds, scale), engine::ScaleTo::create(seconds, 1.0f)}));
}

}  // namespace

CBlank* CBlank::create(int kind) {
    return engine::createWith(
        new CBlank(), [](CBlank* blank, int k) { return blank->init(k); }, kind);
}

// Lesson 0 and a kind out of range both give the default point, so the result does not tell them
// apart.
engine::Point CBlank::spotOf(int kind) {
    return kind > 0 && kind < kLessonCount ? kLessons[kind].spot : engine::Point();
}

bool CBlank::init(int kind) {
    // The range is tested first, which keeps the kLessons[kind] lookup below inside the table.
    if (kind < 0 || kind >= kLessonCount || !Layer::init()) return false;
    // Not swallowing: the button under the spotlight still takes its own touch. The battle goes on
    // after its lesson, so the battle layer alone forgets the global that points at it.
    setTouchMode(kTouchPriority, false);
    setTouchEnabled(true);
    // The machine gun counts as not ready while the lesson holds the battle.
    g_nWeaponStatus = 0;
    visible_ = engine::Director::getInstance()->getVisibleSize();
    active_ = 1;
    // Only created here. Lesson 0 adds it to the layer directly, the others put it inside the clip
    // in createGardenBlank, so it must exist before that call.
    dim_ = engine::LayerColor::create(engine::Color4B{0, 0, 0, 155}, visible_.width, visible_.height);
    kind_ = kind;
    // Stays null for lesson 0, which has no button to point at, hence the checks before each use.
    if (kind > 0) finger_ = engine::Sprite::create("UI/finger.png");
    if (finger_) finger_->setPosition(visible_.width / 2, visible_.height / 2 - 50);

    const Lesson& lesson = kLessons[kind];
    if (kind == 0) {
        addChild(dim_);
        if (auto* confirm = engine::Sprite::create("UI/studyShow1Confirm.png")) {
            confirm->setPosition(visible_.width / 2, visible_.height / 4);
            confirm->runAction(engine::RepeatForever::create(engine::Blink::create(2.0, 3)));
            addChild(confirm, kPictureZ);
        }
    } else {
        createGardenBlank(lesson.spot);
        createMark(lesson.spot);
    }
    if (auto* picture = engine::Sprite::create(lesson.picture)) {
        // On a visible area of 800 by 480 the picture sits at (400, 320), and lesson 0's confirm
        // sprite at (400, 120).
        picture->setPosition(visible_.width / 2, 2 * visible_.height / 3);
        addChild(picture, kPictureZ);
    }
    if (finger_) {
        finger_->setAnchorPoint(engine::Point(0, 1));
        addChild(finger_, kPictureZ);
        // The finger glides for 1.5 seconds, and only then does actionBakc start its pulse.
        finger_->runAction(engine::Sequence::create(
            {engine::MoveTo::create(1.5, lesson.spot), engine::CallFunc::create(this, &CBlank::actionBakc)}));
    }
    return true;
}

// Everything is dimmed but a disc around the button.
void CBlank::createGardenBlank(engine::Point point) {
    std::vector<engine::Point> circle;
    circle.reserve(kSpotPoints);
    for (int i = 1; i <= kSpotPoints; ++i) {
        // The last step is a full turn, so the final point lies straight right of the centre and
        // no corner is repeated.
        const float angle = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / kSpotPoints;
        circle.emplace_back(point.x + kSpotRadius * std::cos(angle), point.y + kSpotRadius * std::sin(angle));
    }
    engine::DrawNode* stencil = engine::DrawNode::create();
    stencil->drawPolygon(circle.data(), kSpotPoints, engine::Color4B{255, 255, 255, 255});
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    // Inverted, the dimming is drawn outside the disc. Without this only the disc would be dark.
    clip->setInverted(true);
    clip->addChild(dim_);
    addChild(clip, 1);
}

void CBlank::createMark(engine::Point point) {
    mark_ = engine::Sprite::create("UI/mark.png");
    if (mark_) {
        mark_->setPosition(point);
        mark_->runAction(pulse(0.5f, 1.1f));
        mark_->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.1, 10.0f)));
        addChild(mark_);
    }
    // Runs even when the mark's picture is missing. Lesson 0 does not come through here, so it
    // leaves the director as it was.
    engine::Director::getInstance()->resume();
}

void CBlank::actionBakc() {
    if (finger_) finger_->runAction(pulse(1.0f, 1.2f));
}

bool CBlank::inTapArea(engine::Point p) const {
    if (!mark_) return false;
    // The mark's own size, unscaled and unturned: its pulse and spin do not move the area.
    const engine::Point m = mark_->getPosition();
    const engine::Size s = mark_->getContentSize();
    const float left = m.x - s.width / 2;
    // The dead edge is cut from the bottom and the right only. With an edge of 10, a 100 by 100
    // mark at (754, 171) takes taps from x 704 to 794 and y 131 to 221, borders excluded.
    const float bottom = m.y - s.height / 2 + kDeadEdge;
    return p.x > left && p.x < left + (s.width - kDeadEdge) && p.y > bottom &&
           p.y < bottom + (s.height - kDeadEdge);
}

void CBlank::addFocusTargets(std::vector<engine::FocusTarget>& out) const {
    if (!mark_ || !active_ || kind_ == 0) return;
    const engine::Point m = mark_->getPosition();
    const engine::Size s = mark_->getContentSize();
    // The same box as in inTapArea, so the two must change together. Its middle, not the mark's
    // centre, is given as the point, which keeps it within the tap area.
    const engine::Rect area(m.x - s.width / 2, m.y - s.height / 2 + kDeadEdge, s.width - kDeadEdge,
                            s.height - kDeadEdge);
    out.push_back({area, {area.getMidX(), area.getMidY()}, this});
}

bool CBlank::touchBegan(engine::Touch*, engine::Event*) { return true; }

void CBlank::touchEnded(engine::Touch* touch, engine::Event*) {
    // Only the first accepted tap counts; later ones leave the globals alone. The place is judged
    // where the touch ends, not where it began.
    if (!active_) return;
    if (kind_ != 0 && !inTapArea(touch->getLocation())) return;
    active_ = 0;
    g_nWeaponStatus = 1;
    // Lessons 0 and 1 leave this flag as it is.
    if (kind_ >= 2) ENTER_TEACH = true;
}
