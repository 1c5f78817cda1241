#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The game as the headless desktop build runs it, for the fuzz targets: set up
// once per process, then started afresh for every input so that one input
// cannot leave state to the next.
namespace fuzz {

// Resource pack, texts, null audio, design size; the store in memory unless
// `storeDir` is given. Safe to call for every input.
void setUpOnce();
// Everything back to a program that has not started: director, notifications,
// start-up, globals, autoplay, store (reopened from `storeDir` when given),
// random seed and calendar.
void freshStart(const std::string& storeDir = {});

// A folder of this process for the files a target writes.
const std::string& workDir();
// The file every `replay` of a fuzzed script reads.
const std::string& sessionFile();
void writeFile(const std::string& path, std::string_view bytes);

// While alive, the console may step at most `frames` frames in all; past
// that a frame command stops the script as a closed window would.
class FrameBudget {
public:
    explicit FrameBudget(long frames);
    ~FrameBudget();
    FrameBudget(const FrameBudget&) = delete;
    FrameBudget& operator=(const FrameBudget&) = delete;

private:
    long left_;
};

// Runs console lines with the game's own console, its commands that write
// files or run long confined to the fuzzer's folder and a bounded amount of
// work (see FuzzGame.cpp). Returns the console's exit code.
int runScript(std::string_view script);

// Steps the director `frames` times.
void stepFrames(int frames);

}  // namespace fuzz
