#pragma once

namespace engine {
class Node;
}

// A purchase the shop or the camp refuses for want of coins says so: a short
// notice just above the pressed button, in the current language, for about a
// second. One at a time per screen: a second refusal replaces the first.
class CoinsShortNotice {
public:
    static constexpr float kShownSeconds = 0.9f;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr int kTag = 0x4e4f;  // how a screen finds its notice
    static constexpr int kZOrder = 5000;

    // Shows the notice over `button` (a menu item or any node on the screen); nothing when it
    // is not on a screen.
    static void show(engine::Node* button);
    // The notice now on the screen that holds `node`, or nothing.
    static engine::Node* current(engine::Node* node);
};
