#pragma once

#include "engine/nodes/Layer.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace engine {
class Event;
class Menu;
class Ref;
class Touch;
}  // namespace engine

class MyScrollView;
class OverBlood;

// The achievements panel over the level map: twelve lasting goals in a
// scrolling list, judged when the panel opens, each with a bar and, once met,
// a button that pays its reward once. Reads the kill totals, the held
// strikes and grenades and the guns bought; writes achieveIsComplete,
// achieveIsReceive and Coin with their keys.
class Achievement : public engine::Layer, public engine::ScrollViewDelegate {
public:
    static constexpr int kCount = 12;
    static constexpr int kFirstRewardTag = 23;
    static constexpr int kCloseTag = 36;

    static Achievement* create();
    bool init() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    // The close button.
    bool backTapPoint(engine::Point* at) const override {
        *at = engine::Point{397.5f, 98};
        return true;
    }

    // Tags 23 to 34 pay achievement tag - 23; tag 36 closes the panel.
    void menu_back(engine::Ref* sender);

    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}

    // Room below the list in its container, so that the last row scrolls clear of the close
    // button and its tile at the bottom of the visible band instead of stopping half under them.
    static constexpr float kBottomRoom = 40.0f;
    // The container's offset that shows the top of the list.
    static constexpr float kListTopOffset = -275.0f - kBottomRoom;
    // Height of achievement i's row in the list's container.
    static float rowY(int i) { return kBottomRoom + 540.0f - 47.0f * static_cast<float>(i); }
    // How far achievement i is towards its target, and the target.
    static int progressOf(int i);
    static int targetOf(int i);
    static int rewardOf(int i);

    MyScrollView* scrollView() const { return scroll_; }
    engine::Node* container() const { return container_; }
    // Row i's reward button, while it waits to be pressed.
    engine::Menu* rewardMenu(int i) const { return rowMenus_[i]; }
    OverBlood* bar(int i) const { return bars_[i]; }

protected:
    Achievement() = default;

private:
    void judge();
    void pay(int i);

    MyScrollView* scroll_ = nullptr;       // child
    engine::Node* container_ = nullptr;    // inside the scroll view
    engine::Menu* rowMenus_[kCount] = {};  // in the container
    OverBlood* bars_[kCount] = {};         // in the container
};
