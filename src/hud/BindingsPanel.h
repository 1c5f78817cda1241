#pragma once

#include <string>
#include <vector>

#include "engine/nodes/Layer.h"
#include "state/InputBindings.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
class Node;
class Ref;
}  // namespace engine

// The list of the battle's keys and controller buttons with their current
// bindings, as a modal panel over whatever screen opened it. Pressing a cell
// waits for the next key (or controller button), which the desktop's
// controls hand to `captureKey` / `capturePad`; a key another action holds
// is refused with a message naming that action. "Defaults" restores every
// binding at once; Close or the back key shuts the panel.
class BindingsPanel : public engine::Layer {
public:
    static BindingsPanel* create();
    bool init() override;
    // Opens a panel over the running scene (over everything on it).
    static BindingsPanel* openOverRunningScene();
    // A "Controls" text button at `at` that opens the panel, in a menu of its
    // own, for the screens that offer it (hosts with keys only).
    static engine::Menu* createOpenButton(engine::Point at);

    // The panel waiting for a key or button, if any.
    static BindingsPanel* capturing();
    void captureKey(int keyCode);
    void capturePad(int button);

    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    bool backTapPoint(engine::Point* at) const override;
    void onExit() override;

    // What the panel shows, for tests.
    const std::string& message() const;
    std::string keyCell(bindings::Action action) const;
    std::string padCell(bindings::Action action) const;
    bool waitingForKey() const { return waiting_ >= 0 && !waitingPad_; }
    bool waitingForPad() const { return waiting_ >= 0 && waitingPad_; }

private:
    BindingsPanel() = default;
    void menu_back(engine::Ref* sender);
    void startWaiting(int row, bool pad);
    void stopWaiting();
    void refreshCells();
    static void showCell(engine::Label* cell, bool waiting, const std::string& text);
    void say(const std::string& text);
    engine::MenuItem* addTextButton(engine::Menu* menu, const std::string& text, engine::Point at, int tag,
                                    engine::Label** label);

    std::vector<engine::Label*> keyLabels_, padLabels_;
    engine::Label* message_ = nullptr;
    int waiting_ = -1;  // the row waiting for its key or button
    bool waitingPad_ = false;
};
