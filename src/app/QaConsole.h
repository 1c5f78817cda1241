#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// Drives the real game from a script, one command a line, and answers on
// `out`. Used by the tests end to end and for measurements.
class QaConsole {
public:
    // Exit codes of a run.
    static constexpr int kOk = 0;
    static constexpr int kExpectFailed = 1;
    static constexpr int kScriptError = 2;

    // A command's handler gets its arguments; it returns an empty string when
    // done, else what is wrong with them (the run then stops with kScriptError).
    using Handler = std::function<std::string(QaConsole&, const std::vector<std::string>& args)>;
    // Lets other parts of the game add commands in the same style.
    static void addCommand(std::string name, Handler handler);

    QaConsole(std::ostream& out, std::ostream& err);
    int run(std::istream& script);
    // Runs one line; returns kOk, or the code to stop with.
    int runLine(std::string_view line, int lineNumber);

    std::ostream& out() { return out_; }

private:
    std::ostream& out_;
    std::ostream& err_;
    int line_ = 0;
};

// `kordo --script FILE` ("-" for standard input): the exit code of the run.
int runQaScript(const std::string& path);
