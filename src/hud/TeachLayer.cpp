/*
 * Types out a scripted dialogue with two scheduled callbacks that take turns. init() loads the
 * script, then startLine() schedules myupdate(), which adds characters until the line is full and
 * hands over to Tagupdate() to blink the cursor, except on the last line. A tap either raises
 * step_ so that the next tick finishes the line, or starts the next line, or calls end().
 * Meanwhile update() places the figures and the bubble from current_ and kind_ every frame.
 */
#include "hud/TeachLayer.h"

#include <string_view>

#include "engine/actions/Actions.h"
#include "engine/base/CreateWith.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "state/Navigation.h"
#include "state/SavedState.h"
#include "state/Text.h"
#include "state/add_sprite.h"
#include "state/globals.h"

namespace {

constexpr int kTouchPriority = -128;
constexpr float kTypingInterval = 0.03f;
constexpr float kBlinkInterval = 0.5f;
constexpr float kRightX = 670.0f;
constexpr float kLeftX = 150.0f;
constexpr int kBriefingFirst = 6, kBriefingLast = 13, kDebriefingFirst = 14, kDebriefingLast = 22;
constexpr std::string_view kRankMark = "{R}";

// One dialogue: its lines are the text table's rows "<keys>.0", "<keys>.1", ...
// and `speakers` says, line by line, who speaks: R the right figure, L the left.
struct Script {
    int kind;
    bool recruit;  // the debriefing told after the newcomer's promotion
    const char* keys;
    const char* speakers;
};
constexpr Script kScripts[] = {
    {-1, false, "teach.flare", "L"},      {0, false, "teach.0", "LRLL"},   {1, false, "teach.1", "L"},
    {2, false, "teach.2", "L"},           {3, false, "teach.3", "L"},      {4, false, "teach.4", "L"},
    {5, false, "teach.5", "L"},           {6, false, "teach.6", "LRLR"},   {7, false, "teach.7", "LRLR"},
    {8, false, "teach.8", "LRLR"},        {9, false, "teach.9", "LRLR"},   {10, false, "teach.10", "LRLR"},
    {11, false, "teach.11", "LRLR"},      {12, false, "teach.12", "LRLR"}, {13, false, "teach.13", "LRLR"},
    {14, true, "teach.14.recruit", "LR"}, {14, false, "teach.14", "LR"},   {15, false, "teach.15", "LR"},
    {16, false, "teach.16", "RLR"},       {17, false, "teach.17", "LR"},   {18, false, "teach.18", "LR"},
    {19, false, "teach.19", "LR"},        {20, false, "teach.20", "LR"},   {21, false, "teach.21", "LR"},
    {22, false, "teach.22", "LR"},
};

// Kind 14 has two entries and FLICK_RECRUIT_PACK picks between them; for the other kinds the flag
// plays no part.
const Script* scriptFor(int kind) {
    for (const Script& script : kScripts)
        if (script.kind == kind && (kind != 14 || script.recruit == FLICK_RECRUIT_PACK)) return &script;
    return nullptr;
}

// Bytes taken by the next `count` whole UTF-8 characters of `text` from `from`.
int bytesOfCharacters(const std::string& text, int from, int count) {
    // `from` must be the start of a character. Bytes of the form 10xxxxxx continue one, so the
    // inner loop takes them along: for "中a" from 0, a count of 1 gives 3 bytes and a count of 2
    // gives 4. A count past the end stops at the end.
    size_t end = static_cast<size_t>(from);
    for (int n = 0; n < count && end < text.size(); ++n) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return static_cast<int>(end) - from;
}

// Counts the bytes that begin a character, so "中a" gives 2 although it has 4 bytes.
int charactersIn(const std::string& text, int from) {
    int n = 0;
    for (size_t i = static_cast<size_t>(from); i < text.size(); ++i)
        n += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    return n;
}

}  // namespace

TeachLayer* TeachLayer::create(int kind) {
    return engine::createWith(
        new TeachLayer(), [](TeachLayer* layer, int k) { return layer->init(k); }, kind);
}

std::string TeachLayer::rankName(int level) {
    if (level < 0 || level > 15) return {};
    return tr("teach.rank." + std::to_string(level));
}

bool TeachLayer::init(int kind) {
    if (!scriptFor(kind) || !Layer::init()) return false;
    setTouchMode(kTouchPriority, true);
    setTouchEnabled(true);
    visible_ = engine::Director::getInstance()->getVisibleSize();
    // Has to come before initData(), which puts this name into the lines.
    rank_ = rankName(PLAYER_LEVEL);

    dim_ = engine::LayerColor::create(engine::Color4B{0, 0, 0, 155}, visible_.width, visible_.height);
    addChild(dim_);
    right_ = addSprite(this, "UI/girl.png", engine::Point(kRightX, visible_.height / 2 - 20));
    left_ = addSprite(this, "UI/man.png", engine::Point(kLeftX, visible_.height / 2 - 20));
    bubble_ = addSprite(this, "UI/talk.png", engine::Point(visible_.width / 2, visible_.height / 2));
    if (bubble_) bubble_->setFlipY(true);
    label_ = engine::Label::create("", "", engine::Label::kDefaultFontSize, engine::Size(270, 0),
                                   engine::TextAlignment::Left);
    // Anchored at its top left corner, the text keeps its first line in place and grows downwards
    // as it wraps.
    label_->setAnchorPoint(engine::Point(0, 1));
    label_->setPosition(285, 285);
    addChild(label_);

    initData(kind);
    WhoTalk();
    startLine(0);
    scheduleUpdate();
    return true;
}

void TeachLayer::initData(int kind) {
    kind_ = kind;
    const Script* script = scriptFor(kind);
    if (!script) return;
    const std::string_view speakers = script->speakers;
    // The length of `speakers` sets the number of lines: "LRLL" gives last_ = 3 and the rows
    // "teach.0.0" to "teach.0.3". It must not exceed kMaxLines, the size of the arrays filled
    // below.
    last_ = static_cast<int>(speakers.size()) - 1;
    for (int i = 0; i <= last_; ++i) {
        std::string text = tr(std::string(script->keys) + "." + std::to_string(i));
        if (const size_t at = text.find(kRankMark); at != std::string::npos)
            text.replace(at, kRankMark.size(), rank_);
        lines_[i] = std::move(text);
        speaker_[i] = speakers[static_cast<size_t>(i)] == 'R';
    }
}

void TeachLayer::startLine(int i) {
    current_ = i;
    // A line is typed from its first character at the usual pace, even when the tap
    // that completed the line before came faster than the tick that would slow it again.
    step_ = 1;
    length_[i] = static_cast<int>(lines_[i].size());
    schedule(&TeachLayer::myupdate, kTypingInterval);
}

void TeachLayer::myupdate(float) {
    const int l = current_;
    if (typedBytes_[l] < length_[l]) {
        const int bytes = bytesOfCharacters(lines_[l], typedBytes_[l], step_);
        typed_[l].append(lines_[l], static_cast<size_t>(typedBytes_[l]), static_cast<size_t>(bytes));
        typedBytes_[l] += bytes;
        AddEndTag();
        return;
    }
    // Reached one tick after the last character was added. In that short gap isTyping() is already
    // false, but kind_ is still 0 in the opening lesson, so a tap then does not end it.
    unschedule(&TeachLayer::myupdate);
    step_ = 1;
    if (l != last_) {
        schedule(&TeachLayer::Tagupdate, kBlinkInterval);
    } else if (kind_ == 0) {
        // The opening lesson ends pointing at the first level's marker on the map.
        kind_ = -1;
        finger_ = engine::Sprite::create("UI/finger.png");
        if (finger_) {
            finger_->setFlipX(true);
            // Scaling works about the anchor, so this corner stays on the marker while the finger
            // shrinks to 0.8 and grows back.
            finger_->setAnchorPoint(engine::Point(1, 1));
            finger_->setPosition(195, 289);
            finger_->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::ScaleTo::create(0.5, 0.8f), engine::ScaleTo::create(0.5, 1.0f)})));
            addChild(finger_);
        }
        // The lesson counts as told once its last line is complete, before the player dismisses it
        // and even if the finger's picture is missing.
        IS_FIRST_TEACH = false;
        saveGlobalAs(IS_FIRST_TEACH, false);
    }
}

void TeachLayer::Tagupdate(float) { AddEndTag(); }

void TeachLayer::AddEndTag() {
    // Typing ticks come through here too, so the cursor also flickers while a line is being typed.
    cursorOn_ = !cursorOn_;
    label_->setString(cursorOn_ ? typed_[current_] + cursor_ : typed_[current_]);
}

void TeachLayer::update(float) { WhoTalk(); }

void TeachLayer::WhoTalk() {
    // At the end of the opening lesson kind_ goes from 0 to -1 with current_ still on the last
    // line. Both cases of the test below put the left figure on the right, so it does not jump.
    const bool rightSpeaks = speaker_[current_];
    // The left figure closes the opening lesson, and tells the flare lesson, from the right.
    const bool leftOnRight = !rightSpeaks && (kind_ == -1 || (kind_ == 0 && current_ == last_));
    if (right_) right_->setVisible(rightSpeaks);
    if (left_) {
        left_->setVisible(!rightSpeaks);
        left_->setPositionX(leftOnRight ? kRightX : kLeftX);
    }
    const bool onRight = rightSpeaks || leftOnRight;
    if (bubble_) bubble_->setFlipX(onRight);
    label_->setPositionX(onRight ? 265.0f : 285.0f);
}

bool TeachLayer::touchBegan(engine::Touch*, engine::Event*) { return true; }

void TeachLayer::touchMoved(engine::Touch*, engine::Event*) {}

void TeachLayer::touchEnded(engine::Touch*, engine::Event*) {
    const int l = current_;
    // With 20 characters in the line and 5 shown, step_ becomes 15 and the next tick adds them
    // all. Going through myupdate() keeps the end-of-line work in one place.
    if (isTyping()) {
        // The next tick types the rest of the line.
        step_ = charactersIn(lines_[l], typedBytes_[l]);
        return;
    }
    if (l != last_) {
        startLine(l + 1);
        // The typing ticks toggle the cursor themselves, so the blink must not run beside them.
        unschedule(&TeachLayer::Tagupdate);
        return;
    }
    end();
}

void TeachLayer::end() {
    // The opening lesson has turned into -1 by the time its last line is complete.
    if (kind_ == 0) return;
    if ((kind_ >= kBriefingFirst && kind_ <= kBriefingLast) ||
        (kind_ >= kDebriefingFirst && kind_ <= kDebriefingLast))
        goToLoadingScreen();
    // Leaving the parent may drop the last reference to the layer; this one keeps it alive until
    // the method is done. Kinds -1 and 1 to 5 only close, with no change of screen.
    engine::RefPtr<TeachLayer> keep(this);
    removeFromParent();
}
