/*
 * Lays the page out in one pass, then waits for a touch to end. init puts up the picture for the
 * kind, splits the translated text into paragraphs and hands them to addLine, which places a label
 * at nextTop_ and moves that down past it. The closing line uses the same method once nextTop_ is
 * reset.
 */
#include "frontend/HelpShow.h"

#include <string_view>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "hud/BindingsPanel.h"
#include "state/HostKind.h"
#include "state/Text.h"
#include "state/Version.h"

namespace {

constexpr int kTouchPriority = -128;  // the menus' own: registered later, it is asked first
constexpr engine::Point kControlsPosition = {720, 24};
constexpr const char* kPictures[] = {"UI/helpShow.jpg", "UI/aboutShow.jpg"};

// The words' place on the picture: inside its frame, under the title.
constexpr float kLeft = 70.0f, kWidth = 660.0f, kFirstTop = 108.0f, kBackFromBottom = 40.0f;
constexpr float kBodySize = 18.0f, kBackSize = 16.0f, kParagraphGap = 5.0f;
const engine::Color3B kBodyColour{232, 232, 220}, kBackColour{192, 192, 168};

// Touch on the phone and in the browser, the mouse and keys on the desktop.
bool speaksOfTheMouse() { return hostKind() == HostKind::Desktop; }

// Fills in the first {V}, three characters long; words without it come back unchanged.
std::string withVersion(std::string words) {
    if (const size_t at = words.find("{V}"); at != std::string::npos) words.replace(at, 3, gameVersion());
    return words;
}

}  // namespace

HelpShow* HelpShow::create(int kind) { return engine::createAndInit(new HelpShow(), kind); }

bool HelpShow::init(int kind) {
    if (!Layer::init()) return false;
    setTouchMode(kTouchPriority, true);
    setTouchEnabled(true);
    // Any other kind leaves a page without picture or words that still closes on a touch, and this
    // check keeps kind a valid index into kPictures.
    if (kind != kHelp && kind != kAbout) return true;
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    if ((picture_ = engine::Sprite::create(kPictures[kind]))) {
        picture_->setPosition(size.width / 2, size.height / 2);
        addChild(picture_);
    }
    // Hosts with keys and controllers list their bindings from the help picture.
    if (kind == kHelp && hostKind() != HostKind::Phone)
        if (engine::Menu* controls = BindingsPanel::createOpenButton(kControlsPosition)) addChild(controls);
    const bool mouse = speaksOfTheMouse();
    std::string_view body = tr(kind == kHelp ? (mouse ? "help.desktop" : "help.touch") : "about.body");
    nextTop_ = size.height - kFirstTop;
    // "A\nB" adds A, then B, and stops as find returns npos. A blank line passes an empty string
    // to addLine; a newline at the very end adds nothing.
    while (!body.empty()) {
        const size_t end = body.find('\n');
        addLine(std::string(body.substr(0, end)), kBodySize, kBodyColour);
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
    }
    if (kind == kAbout) addLine(withVersion(tr("about.version")), kBodySize, kBodyColour);
    // Counted from the bottom, 40 + 16 = 56, so the closing line keeps its place however long the
    // text above is.
    nextTop_ = kBackFromBottom + kBackSize;
    addLine(tr(mouse ? "help.back.desktop" : "help.back.touch"), kBackSize, kBackColour, true);
    return true;
}

void HelpShow::addLine(const std::string& words, float size, engine::Color3B colour, bool centred) {
    engine::Label* line =
        engine::Label::create(words, "", size, engine::Size(kWidth, 0),
                              centred ? engine::TextAlignment::Center : engine::TextAlignment::Left);
    if (!line) return;
    line->setColor(colour);
    line->setAnchorPoint({0, 1});
    line->setPosition(kLeft, nextTop_);
    addChild(line);
    lines_.push_back(line);
    // The anchor is the top left corner, so a paragraph at 372 that wraps to a height of 40 puts
    // the next at 372 - 40 - 5 = 327.
    nextTop_ -= line->getContentSize().height + kParagraphGap;
}

bool HelpShow::touchBegan(engine::Touch*, engine::Event*) { return true; }

void HelpShow::touchEnded(engine::Touch*, engine::Event*) { removeFromParent(); }
