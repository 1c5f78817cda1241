#pragma once

#include <functional>
#include <vector>

#include "engine/nodes/Layer.h"

namespace engine {
class DrawNode;
class Event;
class Label;
class MenuItemSprite;
class Ref;
class Slider;
class Touch;
}  // namespace engine

// The settings panel, opened from the main menu and from the pause panel: the
// sound switch, music and effects volumes, language, reduced flashing, screen
// shake and, where the host has one, full screen. It takes every touch and the
// back key while open; its close button and the back key close it. Each change
// is saved and applied at once (see GameSettings).
class SettingsPanel : public engine::Layer {
public:
    // What the screen under the panel does for it.
    struct Owner {
        // The screen's own sound switch, as its button would (which track starts
        // depends on the screen); the screen shows the new state.
        std::function<void()> switchSound;
        // Draws the screen again, in the language now chosen.
        std::function<void()> redraw;
    };
    enum Row { kSound, kMusicVolume, kEffectsVolume, kLanguage, kReducedFlashing, kScreenShake, kFullScreen };
    enum Tag { kClose = 1, kChinese = 2, kEnglish = 3 };
    // The tag of a row's switch.
    static constexpr int switchTag(Row row) { return 10 + static_cast<int>(row); }

    static SettingsPanel* create(Owner owner);
    bool initWithOwner(Owner owner);

    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void keyBackClicked() override;
    bool takesKeysAlone() const override { return true; }

    // For the tests: the control of a row (a slider, a switch) or a button by tag.
    engine::Slider* slider(Row row) const;
    engine::Node* button(int tag) const;
    bool hasRow(Row row) const;

    void close();

private:
    struct Line {
        Row row;
        engine::Label* title = nullptr;
        engine::Label* value = nullptr;  // a slider's percent, a switch's word
        engine::DrawNode* chip = nullptr;
        engine::Slider* slider = nullptr;
        engine::Node* control = nullptr;  // the menu holding a switch, or the slider
    };
    void build();
    void addSwitch(Line& line, float y);
    void addSlider(Line& line, float y, int value);
    void addLanguageButtons(float y);
    engine::Node* addTextButton(int tag, float x, float y, float width, engine::Label** label);
    void pressed(engine::Ref* sender);
    void refresh();
    void comeBackOnTop();
    bool switchIsOn(Row row) const;

    Owner owner_;
    std::vector<Line> lines_;
    engine::Label* heading_ = nullptr;
    engine::Label* closeLabel_ = nullptr;
    engine::Node* closeButton_ = nullptr;
    engine::DrawNode* chineseChip_ = nullptr;
    engine::DrawNode* englishChip_ = nullptr;
    engine::Label* chineseLabel_ = nullptr;
    engine::Label* englishLabel_ = nullptr;
    engine::Node* chineseButton_ = nullptr;
    engine::Node* englishButton_ = nullptr;
};
