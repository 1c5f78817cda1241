/*
 * Turns input events into lines of a replay script. The constructor writes the header, record()
 * turns an event into a line, and both record() and finish() use catchUp() to write the frames
 * stepped since the last one. Hovers wait in pendingHover_ until a later event, a later frame or
 * finish() writes them. finish() has to come last, or a waiting hover and the closing frames are
 * lost.
 */
#include "app/InputRecorder.h"

#include <cstdio>
#include <ostream>
#include <string>

namespace {

// Nine significant digits bring a float back bit for bit.
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

const char* touchCommand(engine::InputEvent::Kind kind) {
    using Kind = engine::InputEvent::Kind;
    switch (kind) {
        case Kind::TouchBegan:
            return "down";
        case Kind::TouchMoved:
            return "move";
        case Kind::TouchEnded:
            return "up";
        case Kind::TouchCancelled:
            return "cancel";
        default:
            // Null tells record() that this is no touch, so it goes on to the other kinds.
            return nullptr;
    }
}

}  // namespace

InputRecorder::InputRecorder(std::ostream& out, uint32_t seed, const engine::CalendarTime& date,
                             engine::Language language, uint64_t startFrame)
    : out_(out), frame_(startFrame) {
    char when[64];
    std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d:%02d", date.year, date.month, date.day,
                  date.hour, date.minute, date.second);
    out_ << "# recorded in the desktop window; replay with kordo --script FILE\n"
         << "seed " << seed << "\ndate " << when << "\nlang "
         << (language == engine::Language::English ? "en" : "zh") << "\nlaunch" << std::endl;
}

// The hover goes out before the frame count because it arrived before those frames were stepped.
// With frame_ at 10, a hover at 10 and a touch at 13 give "hover", "frames 3", then "down".
void InputRecorder::catchUp(uint64_t frame) {
    // Of the hovers within one frame only the last one counts: the reticle ends there.
    if (!pendingHover_.empty()) {
        out_ << pendingHover_ << '\n';
        pendingHover_.clear();
    }
    if (frame > frame_) out_ << "frames " << frame - frame_ << '\n';
    frame_ = frame;
}

void InputRecorder::record(const engine::InputEvent& event, uint64_t frame) {
    using Kind = engine::InputEvent::Kind;
    std::string line;
    const std::string at = number(event.location.x) + " " + number(event.location.y);
    if (const char* touch = touchCommand(event.kind)) {
        line = std::string(touch) + " " + at;
        if (event.touchId != 0) line += " " + std::to_string(event.touchId);
        if (event.pointer == engine::PointerKind::Mouse) line += " mouse";
    } else if (event.kind == Kind::PointerHover) {
        // A hover in the same frame skips this and overwrites the waiting one.
        if (frame > frame_) catchUp(frame);
        pendingHover_ = "hover " + at;
        return;
    } else if (event.kind == Kind::Wheel) {
        line = "wheel " + at + " " + number(event.notches);
    } else if (event.kind == Kind::BackKey) {
        line = "key back";
    } else if (event.kind == Kind::FocusLost) {
        line = "window focus-lost";
    } else if (event.kind == Kind::EnteredBackground) {
        line = "window hidden";
    } else if (event.kind == Kind::EnteringForeground) {
        line = "window shown";
    } else {
        return;  // sizes and full screen change nothing in the game
    }
    // Events that are not recorded have returned by now, so their frames simply add to the next
    // gap.
    catchUp(frame);
    out_ << line << std::endl;
}

void InputRecorder::finish(uint64_t frame) {
    catchUp(frame);
    out_.flush();
}
