/*
 * Builds a modal grid with one row per action and turns a press on a cell into a wait for the next
 * key or pad button. menu_back decodes the pressed button's tag, startWaiting records the row and
 * column and publishes the panel for capturing(), and captureKey or capturePad hands the input to
 * the bindings, reports the outcome and ends the wait. waiting_ and waitingPad_ hold the state of
 * a wait; refreshCells derives the cell texts from them and the current bindings, so it has to run
 * after either changes.
 */
#include "hud/BindingsPanel.h"

#include <SDL.h>

#include <cstdio>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/AudioEngine.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "state/Text.h"
#include "state/globals.h"

using bindings::Action;

namespace {

constexpr int kTouchPriority = -128;  // the menus' own: registered later, it is asked first
constexpr int kOverEverything = 1000;
constexpr float kFontSize = 15.0f;
constexpr float kRowHeight = 24.0f;
constexpr float kTopRow = 392.0f;
constexpr float kNameX = 250.0f, kKeyX = 450.0f, kPadX = 600.0f;
constexpr engine::Point kDefaultsAt{330, 32}, kCloseAt{480, 32};
// Tags: a row's key cell is its index, its pad cell kPadTag + index.
constexpr int kPadTag = 100, kDefaultsTag = 200, kCloseTag = 201;
constexpr int kPressedLook = 1;  // the pressed label's tag inside its button
constexpr engine::Color3B kCellColour{255, 220, 120}, kWaitingColour{120, 255, 120};

// One slot shared by all panels. It is a plain pointer that keeps nothing alive, so a panel has to
// clear it before it goes; onExit does that through stopWaiting.
BindingsPanel*& waitingPanel() {
    static BindingsPanel* panel = nullptr;
    return panel;
}

// The pattern is used as a printf format: it may hold up to two %s and no other conversion. With a
// single %s the second argument is ignored. Results longer than 255 bytes are cut.
std::string format(const std::string& pattern, const std::string& a, const std::string& b = {}) {
    char text[256];
    std::snprintf(text, sizeof text, pattern.c_str(), a.c_str(), b.c_str());
    return text;
}

engine::Label* label(const std::string& text, engine::Point at, engine::Node* parent) {
    engine::Label* l = engine::Label::create(text, "", kFontSize);
    if (!l) return nullptr;
    l->setPosition(at);
    parent->addChild(l);
    return l;
}

}  // namespace

BindingsPanel* BindingsPanel::create() { return engine::createAndInit(new BindingsPanel()); }

// The scene owns the panel through addChild; the returned pointer is only a view of it. Null means
// there was no running scene or no panel could be made.
BindingsPanel* BindingsPanel::openOverRunningScene() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    BindingsPanel* panel = create();
    if (panel) scene->addChild(panel, kOverEverything);
    return panel;
}

// Here the menu is moved to the spot and the item keeps its own position, the reverse of the rows
// in init. The handler captures nothing, so it does not depend on the screen that asked for the
// button.
engine::Menu* BindingsPanel::createOpenButton(engine::Point at) {
    engine::Label* normal = engine::Label::create(tr("bind.open"), "", 20.0f);
    engine::Label* pressed = engine::Label::create(tr("bind.open"), "", 20.0f);
    if (!normal || !pressed) return nullptr;
    normal->setColor(kCellColour);
    pressed->setColor(kWaitingColour);
    auto* item = engine::MenuItemSprite::create(normal, pressed);
    if (!item) return nullptr;
    item->setHandler([](engine::Ref*) {
        if (MUSIC_IS_PLAY) engine::AudioEngine::getInstance()->playEffect("audio/effect/button.mp3");
        openOverRunningScene();
    });
    engine::Menu* menu = engine::Menu::create({item});
    if (menu) menu->setPosition(at);
    return menu;
}

BindingsPanel* BindingsPanel::capturing() { return waitingPanel(); }

bool BindingsPanel::init() {
    if (!Layer::init()) return false;
    setTouchMode(kTouchPriority, true);
    setTouchEnabled(true);
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 200}, size.width, size.height));
    if (auto* box = engine::LayerColor::create(engine::Color4B{30, 40, 30, 250}, 600, 450)) {
        box->setPosition(100, 15);
        addChild(box);
    }
    label(tr("bind.title"), {size.width / 2, 452}, this);
    label(tr("bind.keyboard"), {kKeyX, 420}, this);
    label(tr("bind.controller"), {kPadX, 420}, this);

    // The menu stays at the origin so that item positions are panel coordinates, which
    // backTapPoint relies on for the Close button. Z-order 1 puts it above the backdrop and the
    // box.
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    addChild(menu, 1);
    // Sized before the loop because addTextButton writes through the address of an element. An
    // entry stays null when its button could not be made, and the readers of these lists check for
    // that.
    keyLabels_.assign(bindings::kActionCount, nullptr);
    padLabels_.assign(bindings::kActionCount, nullptr);
    for (int i = 0; i < bindings::kActionCount; ++i) {
        // Row 0 sits at 392 and each further row 24 lower, so row 5 is at 392 - 120 = 272.
        const float y = kTopRow - kRowHeight * float(i);
        label(bindings::actionLabel(bindings::actionAt(i)), {kNameX, y}, this);
        addTextButton(menu, "", {kKeyX, y}, i, &keyLabels_[size_t(i)]);
        addTextButton(menu, "", {kPadX, y}, kPadTag + i, &padLabels_[size_t(i)]);
    }
    message_ = label("", {size.width / 2, 58}, this);
    addTextButton(menu, tr("bind.defaults"), kDefaultsAt, kDefaultsTag, nullptr);
    addTextButton(menu, tr("bind.close"), kCloseAt, kCloseTag, nullptr);
    refreshCells();
    return true;
}

// Fills `out` only once the button is complete, so a failure leaves the caller's pointer as it
// was. The label handed out is the normal look, whose parent showCell takes to be the button.
engine::MenuItem* BindingsPanel::addTextButton(engine::Menu* menu, const std::string& text, engine::Point at,
                                               int tag, engine::Label** out) {
    engine::Label* normal = engine::Label::create(text.empty() ? " " : text, "", kFontSize);
    engine::Label* pressed = engine::Label::create(text.empty() ? " " : text, "", kFontSize);
    if (!normal || !pressed) return nullptr;
    normal->setColor(kCellColour);
    pressed->setColor(kWaitingColour);
    auto* item = engine::MenuItemSprite::create(normal, pressed, this, &BindingsPanel::menu_back);
    if (!item) return nullptr;
    pressed->setTag(kPressedLook);
    item->setTag(tag);
    item->setPosition(at);
    menu->addChild(item);
    if (out) *out = normal;
    return item;
}

// A cell's text, and its button's size with it, so taps and the focus ring fit the text.
void BindingsPanel::showCell(engine::Label* cell, bool waiting, const std::string& text) {
    if (!cell) return;
    cell->setString(waiting ? "..." : text);
    cell->setColor(waiting ? kWaitingColour : kCellColour);
    if (engine::Node* item = cell->getParent()) {
        // Read before the resize and written back after it, so the button ends on the same centre
        // whatever the new size does to its place.
        const engine::Point centre = item->getPosition();
        item->setContentSize(cell->getContentSize());
        item->setPosition(centre);
        if (engine::Node* pressed = item->getChildByTag(kPressedLook)) {
            // Only the text is copied: the pressed look keeps the colour addTextButton gave it.
            if (auto* look = dynamic_cast<engine::Label*>(pressed)) look->setString(cell->getString());
        }
    }
}

// Redraws all rows, so a cell that stopped waiting gets its binding's name back without being
// tracked. At most one cell shows the dots, as there is one waiting row and one column flag; with
// waiting_ at -1 none does.
void BindingsPanel::refreshCells() {
    for (int i = 0; i < bindings::kActionCount; ++i) {
        const Action action = bindings::actionAt(i);
        const bool keyWaits = waiting_ == i && !waitingPad_, padWaits = waiting_ == i && waitingPad_;
        showCell(keyLabels_[size_t(i)], keyWaits, bindings::keyName(bindings::key(action)));
        showCell(padLabels_[size_t(i)], padWaits, bindings::padButtonName(bindings::padButton(action)));
    }
}

void BindingsPanel::say(const std::string& text) {
    if (message_) message_->setString(text);
}

// Returns a reference, so a missing label needs a string that outlives the call.
const std::string& BindingsPanel::message() const {
    static const std::string none;
    return message_ ? message_->getString() : none;
}

// Indexes by the action's numeric value, while init fills the list by row. The two agree only as
// long as actionAt(i) is the action whose value is i.
std::string BindingsPanel::keyCell(Action action) const {
    const engine::Label* l = keyLabels_[size_t(action)];
    return l ? l->getString() : std::string();
}

std::string BindingsPanel::padCell(Action action) const {
    const engine::Label* l = padLabels_[size_t(action)];
    return l ? l->getString() : std::string();
}

void BindingsPanel::menu_back(engine::Ref* sender) {
    if (MUSIC_IS_PLAY) engine::AudioEngine::getInstance()->playEffect("audio/effect/button.mp3");
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    if (tag == kCloseTag) {
        // The parent may hold the last reference; without this one the panel could be destroyed
        // inside its own handler.
        engine::RefPtr<BindingsPanel> keep(this);
        removeFromParent();
        return;
    }
    if (tag == kDefaultsTag) {
        stopWaiting();
        bindings::restoreDefaults();
        refreshCells();
        say(tr("bind.restored"));
        return;
    }
    // Close and Defaults must be handled before this test, since their tags 201 and 200 are above
    // kPadTag too. Tag 3 is the key cell of row 3, tag 103 its pad cell.
    const bool pad = tag >= kPadTag;
    const int row = pad ? tag - kPadTag : tag;
    if (row < 0 || row >= bindings::kActionCount) return;
    startWaiting(row, pad);
}

// Pressing another cell during a wait simply moves the wait there: the old row is overwritten and
// the refresh restores its text.
void BindingsPanel::startWaiting(int row, bool pad) {
    waiting_ = row;
    waitingPad_ = pad;
    waitingPanel() = this;
    const std::string name = bindings::actionLabel(bindings::actionAt(row));
    say(format(tr(pad ? "bind.press.pad" : "bind.press.key"), name));
    refreshCells();
}

void BindingsPanel::stopWaiting() {
    waiting_ = -1;
    // The comparison keeps a panel that is not the waiting one from ending another panel's wait.
    // waitingPad_ may stay stale, as it is read only together with a row.
    if (waitingPanel() == this) waitingPanel() = nullptr;
}

// Escape is tested before the column, so it also cancels a wait for a pad button, and it never
// reaches setKey.
void BindingsPanel::captureKey(int keyCode) {
    if (waiting_ < 0) return;
    const Action action = bindings::actionAt(waiting_);
    if (keyCode == SDLK_ESCAPE) {  // changes nothing
        stopWaiting();
        say("");
        refreshCells();
        return;
    }
    if (waitingPad_) return;  // a key while a button is awaited: keep waiting
    // Preset to a valid action; it is read only when the key turns out to be taken.
    Action holder = action;
    const std::string keyText = bindings::keyName(keyCode);
    switch (bindings::setKey(action, keyCode, &holder)) {
        case bindings::Change::Done:
            say(format(tr("bind.done"), bindings::actionLabel(action), keyText));
            break;
        case bindings::Change::Taken:
            say(format(tr("bind.taken"), keyText, bindings::actionLabel(holder)));
            break;
        case bindings::Change::Reserved:
            say(format(tr("bind.reserved"), keyText));
            break;
    }
    // A refusal ends the wait as well, so the player has to press the cell again to try another
    // key. The wait must end before the refresh, or the cell would keep its dots.
    stopWaiting();
    refreshCells();
}

// Pad input during a wait for a key is ignored and the wait goes on. Otherwise this runs as
// captureKey does, but without a button that cancels.
void BindingsPanel::capturePad(int button) {
    if (waiting_ < 0 || !waitingPad_) return;
    const Action action = bindings::actionAt(waiting_);
    Action holder = action;
    const std::string buttonText = bindings::padButtonName(button);
    switch (bindings::setPadButton(action, button, &holder)) {
        case bindings::Change::Done:
            say(format(tr("bind.done"), bindings::actionLabel(action), buttonText));
            break;
        case bindings::Change::Taken:
            say(format(tr("bind.taken"), buttonText, bindings::actionLabel(holder)));
            break;
        case bindings::Change::Reserved:
            say(format(tr("bind.reserved"), buttonText));
            break;
    }
    stopWaiting();
    refreshCells();
}

// Claims every touch offered to the panel, including those beside its buttons, which keeps it
// modal.
bool BindingsPanel::touchBegan(engine::Touch*, engine::Event*) { return true; }

// Answers the back key with the centre of the Close button, so going back takes the same path as a
// tap on it.
bool BindingsPanel::backTapPoint(engine::Point* at) const {
    *at = kCloseAt;
    return true;
}

// Leaving the scene by any route ends the wait here, so the shared slot does not go on pointing at
// a panel that is gone.
void BindingsPanel::onExit() {
    stopWaiting();
    Layer::onExit();
}
