#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/app/InputTranslator.h"
#include "engine/base/Clock.h"
#include "engine/resources/StringTable.h"

// Writes what the player does in the window as a QA console script that
// replays it exactly: the seed, date and text language the run started with
// (every start-up choice that changes what the game does), "launch", then
// every touch, key and window change with the frames stepped between them.
// Each line is flushed as it is written, so a crash keeps the script.
class InputRecorder {
public:
    // `startFrame` is the director's frame count at the launch.
    InputRecorder(std::ostream& out, uint32_t seed, const engine::CalendarTime& date, engine::Language language,
                  uint64_t startFrame);

    // An event the game is about to receive, before frame `frame` is stepped.
    void record(const engine::InputEvent& event, uint64_t frame);
    // The frames stepped after the last event, up to `frame`.
    void finish(uint64_t frame);

private:
    void catchUp(uint64_t frame);
    std::ostream& out_;
    uint64_t frame_;
    std::string pendingHover_;  // written before the next line or frame
};
