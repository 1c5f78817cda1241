#pragma once

#include <string>

#include "engine/nodes/Layer.h"

namespace engine {
class Event;
class Label;
class LayerColor;
class Sprite;
class Touch;
}  // namespace engine

// A story dialogue: two speaking figures over a dimmed screen and a bubble in
// which the lines are typed out a character at a time. A tap completes the
// line being typed; the next tap goes on to the following line; a tap on the
// completed last line ends the dialogue by its kind. Kinds: -1 the flare
// lesson, 0 the opening lesson on the level map (it turns into -1 when its
// last line is complete and points at the first level), 1 to 5 the tutorial
// level's lessons, 6 to 13 the briefings (ending on the loading screen into
// the battle), 14 to 22 the debriefings after a victory (ending on the
// loading screen to the map). The texts come from the text table.
class TeachLayer : public engine::Layer {
public:
    static constexpr int kMaxLines = 10;

    // Nothing for a kind that has no dialogue.
    static TeachLayer* create(int kind);
    bool init(int kind);
    using engine::Layer::init;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;
    // A tap reads on, as Enter does.
    bool backTapPoint(engine::Point* at) const override {
        *at = engine::Point{400, 240};
        return true;
    }
    // Every frame: who speaks the current line.
    void update(float dt) override;

    void initData(int kind);
    void myupdate(float dt);   // typing, every 0.03 s
    void Tagupdate(float dt);  // the cursor's blink between lines, every 0.5 s
    void AddEndTag();
    void WhoTalk();

    // The rank name for a rank, empty outside 0 to 15.
    static std::string rankName(int level);

    int kind() const { return kind_; }
    int currentLine() const { return current_; }
    int lastLine() const { return last_; }
    const std::string& line(int i) const { return lines_[i]; }
    const std::string& typed(int i) const { return typed_[i]; }
    bool rightSpeaks(int i) const { return speaker_[i]; }
    bool isTyping() const { return typedBytes_[current_] < length_[current_]; }
    engine::Label* label() const { return label_; }
    engine::Sprite* rightFigure() const { return right_; }
    engine::Sprite* leftFigure() const { return left_; }
    engine::Sprite* bubble() const { return bubble_; }
    // The finger that points at the first level once the opening lesson is told.
    engine::Sprite* finger() const { return finger_; }

protected:
    TeachLayer() = default;

private:
    void startLine(int i);
    void end();

    engine::Size visible_;
    engine::LayerColor* dim_ = nullptr;
    engine::Sprite* right_ = nullptr;
    engine::Sprite* left_ = nullptr;
    engine::Sprite* bubble_ = nullptr;
    engine::Label* label_ = nullptr;
    engine::Sprite* finger_ = nullptr;

    std::string lines_[kMaxLines];
    std::string typed_[kMaxLines];
    const std::string cursor_ = "▍";
    std::string rank_;
    int length_[kMaxLines] = {};      // bytes of the line, set when it starts
    int typedBytes_[kMaxLines] = {};  // bytes of it shown so far
    bool speaker_[kMaxLines] = {};    // true: the right figure speaks
    int last_ = 0;
    int current_ = 0;
    int kind_ = 0;
    int step_ = 1;  // whole characters added per typing tick
    bool cursorOn_ = false;
};
