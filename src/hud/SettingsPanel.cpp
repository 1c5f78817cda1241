/*
 * Builds the rows once in build() and afterwards keeps them current by reading the state back. A
 * press on a button arrives in pressed(), which acts on the button's tag and, unless the panel
 * closes, calls refresh() to reword and recolour from the settings themselves. The sliders bypass
 * that path and write their volume from their own handler. After the sound switch or a language
 * choice is handed to the owner, comeBackOnTop() enters the panel again so that it is asked for
 * touches first.
 */
#include "hud/SettingsPanel.h"

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/AudioEngine.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/Slider.h"
#include "hud/BindingsPanel.h"
#include "state/FullScreenSwitch.h"
#include "state/GameSettings.h"
#include "state/HostKind.h"
#include "state/Text.h"
#include "state/globals.h"

using engine::Color4B;
using engine::Point;

namespace {

constexpr int kTouchPriority = -128;  // the menus' own: its buttons, registered later, come first
constexpr float kLeft = 170, kRight = 630;
constexpr float kControlX = 470;  // the middle of a row's control
constexpr float kSliderLength = 190;
constexpr float kChipWidth = 96, kChipHeight = 34;
constexpr float kRowHeight = 46;
constexpr float kFontSize = 20;
constexpr Color4B kPanel{24, 26, 20, 235};
constexpr Color4B kRim{184, 154, 88, 255};
constexpr Color4B kOn{64, 150, 64, 255};
constexpr Color4B kOff{70, 62, 48, 255};

// In the order of the Row enum and indexed by a row's value, not by its place in lines_, so a row
// left out does not shift the others' titles. A new Row needs its key at the same place here.
const char* const kRowKeys[] = {"settings.sound",          "settings.music",       "settings.effects",
                                "settings.language",       "settings.flashing",    "settings.shake",
                                "settings.fullscreen"};

// The corners start at the node's origin, so a box is placed by its lower left corner. Clearing
// first lets refresh() repaint a chip without piling polygons on the old ones.
void paintBox(engine::DrawNode* node, float w, float h, Color4B fill, Color4B border, float borderWidth) {
    node->clear();
    const Point corners[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    node->drawPolygon(corners, 4, fill, borderWidth, border);
}

engine::Label* addLabel(engine::Node* parent, const std::string& text, Point at, float anchorX,
                        float size = kFontSize) {
    engine::Label* label = engine::Label::create(text, {}, size);
    label->setAnchorPoint({anchorX, 0.5f});
    label->setPosition(at);
    parent->addChild(label, 1);
    return label;
}

std::string percent(int value) { return std::to_string(value) + "%"; }

engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

}  // namespace

SettingsPanel* SettingsPanel::create(Owner owner) {
    auto* panel = new SettingsPanel();
    if (panel->initWithOwner(std::move(owner))) {
        // The pool now owns the one reference made by new, so the caller has to add the panel to a
        // parent to keep it.
        panel->autorelease();
        return panel;
    }
    panel->release();
    return nullptr;
}

bool SettingsPanel::initWithOwner(Owner owner) {
    if (!Layer::init()) return false;
    owner_ = std::move(owner);
    setTouchMode(kTouchPriority, true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    build();
    return true;
}

void SettingsPanel::build() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    addChild(engine::LayerColor::create(Color4B{0, 0, 0, 155}, visible.width, visible.height));

    lines_.clear();
    // The rows are chosen before any is placed, since their number sets the height of the box. It
    // also means lines_ has stopped growing by the time references to its entries are handed out.
    for (int r = kSound; r <= kFullScreen; ++r) {
        // Full screen only where the host has a switch for it.
        if (r == kFullScreen && (hostKind() == HostKind::Phone || !FullScreenSwitch::available())) continue;
        lines_.push_back(Line{static_cast<Row>(r)});
    }
    // With all 7 rows the box is 110 + 46 * 7 = 432 high. On a screen 480 high its bottom is at
    // 24, the first row at 24 + 432 - 30 - 50 = 376 and the last at 100. The close button, at 54,
    // stays one row height below the last row whatever the number of rows.
    const float height = 110 + kRowHeight * static_cast<float>(lines_.size());
    const float bottom = (visible.height - height) / 2;
    auto* box = engine::DrawNode::create();
    paintBox(box, kRight - kLeft + 60, height, kPanel, kRim, 2);
    box->setPosition({kLeft - 30, bottom});
    addChild(box);

    float y = bottom + height - 30;
    heading_ = addLabel(this, tr("settings.title"), {visible.width / 2, y}, 0.5f, 26);
    y -= 50;
    for (Line& line : lines_) {
        line.title = addLabel(this, tr(kRowKeys[line.row]), {kLeft, y}, 0);
        if (line.row == kMusicVolume)
            addSlider(line, y, GameSettings::musicVolume());
        else if (line.row == kEffectsVolume)
            addSlider(line, y, GameSettings::effectsVolume());
        else if (line.row == kLanguage)
            addLanguageButtons(y);
        else
            addSwitch(line, y);
        y -= kRowHeight;
    }
    closeButton_ = addTextButton(kClose, visible.width / 2, bottom + 30, 140, &closeLabel_);
    // Hosts with keys and controllers list their bindings from here too.
    if (hostKind() != HostKind::Phone)
        if (engine::Menu* controls = BindingsPanel::createOpenButton({kLeft + 40, bottom + 30})) addChild(controls, 1);
    // The button labels were made empty and get their words only here, so this has to follow all
    // the add calls.
    refresh();
}

// Makes a menu of one item and gives both the same tag: pressed() reads it from the item, button()
// finds the menu by it. The label is handed back through `label` for refresh() to fill.
engine::Node* SettingsPanel::addTextButton(int tag, float x, float y, float width, engine::Label** label) {
    auto* face = engine::Node::create();
    face->setContentSize({width, kChipHeight});
    auto* chip = engine::DrawNode::create();
    paintBox(chip, width, kChipHeight, kOff, kRim, 1.5f);
    // The chip goes in first and the label above it at z-order 1, because addSwitch() takes the
    // first child of the face for the chip.
    face->addChild(chip);
    *label = addLabel(face, "", {width / 2, kChipHeight / 2}, 0.5f);
    auto* item = engine::MenuItemSprite::create(face, nullptr, this, &SettingsPanel::pressed);
    item->setTag(tag);
    auto* menu = engine::Menu::create({item});
    menu->setPosition({x, y});
    addChild(menu, 1, tag);
    if (tag == kChinese) chineseChip_ = chip;
    if (tag == kEnglish) englishChip_ = chip;
    return menu;
}

void SettingsPanel::addSwitch(Line& line, float y) {
    line.control = addTextButton(switchTag(line.row), kControlX + 60, y, kChipWidth, &line.value);
    // Goes from the menu to its one item, to the item's face, to the chip. The casts are
    // unchecked, so a change to what addTextButton() nests has to be matched here.
    line.chip = static_cast<engine::DrawNode*>(
        static_cast<engine::MenuItemSprite*>(line.control->getChildren().front())->getNormalImage()->getChildren().front());
}

void SettingsPanel::addSlider(Line& line, float y, int value) {
    line.slider = engine::Slider::create(kSliderLength, 0, 100, GameSettings::kVolumeStep, value);
    line.slider->setPosition({kControlX, y});
    addChild(line.slider, 1);
    line.control = line.slider;
    line.value = addLabel(this, percent(value), {kRight, y}, 1);
    const Row row = line.row;
    engine::Label* shown = line.value;
    // The handler holds copies of the row and the label pointer, not the Line. The percent is
    // changed only here, since refresh() passes over rows without a chip.
    line.slider->setHandler([row, shown](int v) {
        if (row == kMusicVolume)
            GameSettings::setMusicVolume(v);
        else
            GameSettings::setEffectsVolume(v);
        shown->setString(percent(v));
    });
}

// The row's Line gets neither chip nor control; the two chips and labels are kept in members,
// which refresh() handles apart from the switches.
void SettingsPanel::addLanguageButtons(float y) {
    chineseButton_ = addTextButton(kChinese, kControlX + 5, y, kChipWidth, &chineseLabel_);
    englishButton_ = addTextButton(kEnglish, kControlX + 115, y, kChipWidth, &englishLabel_);
}

bool SettingsPanel::switchIsOn(Row row) const {
    switch (row) {
        case kSound:
            return MUSIC_IS_PLAY != 0;
        case kReducedFlashing:
            return GameSettings::reducedFlashing();
        case kScreenShake:
            return GameSettings::screenShake();
        case kFullScreen:
            return FullScreenSwitch::isOn();
        default:
            return false;
    }
}

void SettingsPanel::refresh() {
    heading_->setString(tr("settings.title"));
    closeLabel_->setString(tr("settings.close"));
    for (Line& line : lines_) {
        line.title->setString(tr(kRowKeys[line.row]));
        if (!line.chip) continue;
        const bool on = switchIsOn(line.row);
        line.value->setString(tr(on ? "settings.on" : "settings.off"));
        paintBox(line.chip, kChipWidth, kChipHeight, on ? kOn : kOff, kRim, 1.5f);
    }
    if (chineseLabel_) chineseLabel_->setString(tr("settings.chinese"));
    if (englishLabel_) englishLabel_->setString(tr("settings.english"));
    const bool english = currentLanguage() == engine::Language::English;
    if (chineseChip_) paintBox(chineseChip_, kChipWidth, kChipHeight, english ? kOff : kOn, kRim, 1.5f);
    if (englishChip_) paintBox(englishChip_, kChipWidth, kChipHeight, english ? kOn : kOff, kRim, 1.5f);
}

void SettingsPanel::pressed(engine::Ref* sender) {
    // The click goes by the sound state before the press, so switching the sound off still clicks.
    if (MUSIC_IS_PLAY) audio()->playEffect("audio/effect/button.mp3");
    engine::RefPtr<SettingsPanel> keep(this);  // closing takes the panel off its parent
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    switch (tag) {
        case kClose:
            close();
            return;
        case kChinese:
        case kEnglish: {
            const engine::Language language = tag == kEnglish ? engine::Language::English : engine::Language::Chinese;
            if (language == currentLanguage()) return;
            GameSettings::chooseLanguage(language);
            // The language is set before this because the owner draws in the one now chosen, and
            // the panel enters again only once the owner's new buttons are registered. Calling an
            // empty std::function would throw, hence the test.
            if (owner_.redraw) owner_.redraw();
            comeBackOnTop();
            break;
        }
        case switchTag(kSound):
            if (owner_.switchSound) owner_.switchSound();
            comeBackOnTop();
            break;
        case switchTag(kReducedFlashing):
            GameSettings::setReducedFlashing(!GameSettings::reducedFlashing());
            break;
        case switchTag(kScreenShake):
            GameSettings::setScreenShake(!GameSettings::screenShake());
            break;
        case switchTag(kFullScreen):
            FullScreenSwitch::set(!FullScreenSwitch::isOn());
            break;
        default:
            return;
    }
    refresh();
}

// Between the removal and the add no parent holds the panel, so the caller must hold a reference,
// as pressed() does. The z-order is read first so that the panel returns to the same depth.
void SettingsPanel::comeBackOnTop() {
    // The screen's new buttons registered after the panel's and would be asked
    // first: entering again puts the panel's registrations after theirs.
    engine::Node* parent = getParent();
    if (!parent) return;
    const int z = getZOrder();
    parent->removeChild(this, false);
    parent->addChild(this, z);
}

bool SettingsPanel::touchBegan(engine::Touch*, engine::Event*) { return true; }

void SettingsPanel::keyBackClicked() {
    // A drag under way is undone first; the next press closes.
    for (const Line& line : lines_) {
        if (line.slider && line.slider->isDragging()) {
            line.slider->keyBackClicked();
            return;
        }
    }
    engine::RefPtr<SettingsPanel> keep(this);
    close();
}

void SettingsPanel::close() { removeFromParent(); }

// Null both for a row that is not shown and for one without a slider; hasRow() tells the two
// apart.
engine::Slider* SettingsPanel::slider(Row row) const {
    for (const Line& line : lines_)
        if (line.row == row) return line.slider;
    return nullptr;
}

engine::Node* SettingsPanel::button(int tag) const { return getChildByTag(tag); }

bool SettingsPanel::hasRow(Row row) const {
    for (const Line& line : lines_)
        if (line.row == row) return true;
    return false;
}
