#pragma once

#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <iosfwd>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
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
    // The handler of a command, built-in or added; empty for an unknown name.
    static Handler command(std::string_view name);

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

// A command argument as a number: nothing unless the whole text is one, and
// nothing for an infinite or NaN float.
template <typename T>
std::optional<T> parseNumber(std::string_view text) {
    T value{};
    if constexpr (std::is_floating_point_v<T>) {
        // Not every standard library has from_chars for floating point yet; a
        // stream in the classic locale reads the same decimal forms.
        if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front())))
            return std::nullopt;
        std::istringstream in{std::string(text)};
        in.imbue(std::locale::classic());
        in >> value;
        if (in.fail() || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
        if (!std::isfinite(value)) return std::nullopt;
    } else {
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, value);
        if (ec != std::errc() || ptr != end) return std::nullopt;
    }
    return value;
}

// Opens a script file for reading; otherwise what is wrong, naming the path
// ("cannot open PATH", "PATH is a folder, not a script file").
std::string openScriptFile(const std::string& path, std::ifstream& file);

// `kordo --script FILE` ("-" for standard input): the exit code of the run.
int runQaScript(const std::string& path);
