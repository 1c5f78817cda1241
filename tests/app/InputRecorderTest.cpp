// What --record writes for pointers: the console's own lines, mouse-kind
// touches marked, one hover a frame, wheels with their notches.
#include <gtest/gtest.h>

#include <sstream>

#include "app/InputRecorder.h"

namespace {

using engine::InputEvent;
using Kind = InputEvent::Kind;

// Leaves notches at their default, so a wheel event must set them afterwards.
InputEvent pointer(Kind kind, int id, float x, float y) {
    InputEvent e{kind, id, {x, y}, {}};
    e.pointer = engine::PointerKind::Mouse;
    return e;
}

TEST(InputRecorderTest, PointersAreMarkedHoversKeepTheLastOfAFrameAndWheelsTheirNotches) {
    std::ostringstream out;
    // The last argument is the frame counting starts from: the first event, at frame 100, gets no
    // "frames" line before it, and the next, at 102, gets "frames 2".
    InputRecorder recorder(out, 5, {2027, 1, 3, 10, 0, 0}, engine::Language::English, 100);
    recorder.record(pointer(Kind::PointerHover, 0, 10, 20), 100);
    // Same frame as the hover before, so it replaces it and "hover 10 20" is never written.
    recorder.record(pointer(Kind::PointerHover, 0, 30, 40), 100);
    recorder.record(pointer(Kind::TouchBegan, 7, 30, 40), 102);
    recorder.record(pointer(Kind::TouchEnded, 7, 31.5f, 40), 102);
    recorder.record(pointer(Kind::PointerHover, 0, 50, 60), 103);
    InputEvent wheel = pointer(Kind::Wheel, 0, 400, 200);
    wheel.notches = -1;
    recorder.record(wheel, 103);
    // Without the mouse kind set, the line ends at the id, with no "mouse" mark.
    recorder.record({Kind::TouchBegan, 2, {1, 2}, {}}, 104);
    // Writes the closing "frames 1", from 104 to 105.
    recorder.finish(105);
    const std::string text = out.str();
    EXPECT_NE(text.find("lang en\nlaunch\n"), std::string::npos) << text;
    const std::string body = text.substr(text.find("launch\n") + 7);
    EXPECT_EQ(body,
              "hover 30 40\nframes 2\ndown 30 40 7 mouse\nup 31.5 40 7 mouse\nframes 1\nhover 50 60\n"
              "wheel 400 200 -1\nframes 1\ndown 1 2 2\nframes 1\n");
}

}  // namespace
