/*
 * Turns the command line into settings in three passes: CLI11 parses the flags and checks single
 * values, then pairs of flags that exclude each other are refused, then the texts for window,
 * renderer and language become typed values. A value check answers with an empty string to accept
 * or with the reason to refuse, and a refusal ends as a message on the error stream and exit code
 * 2. Values land in the caller's struct as they are parsed, so the struct counts only when no exit
 * code comes back. Picking a language from the locale variables is a separate call.
 */
#include "main/DesktopOptions.h"

#include <CLI/CLI.hpp>
#include <ostream>

#include "state/Text.h"

#ifndef KORDO_DEFAULT_RES_DIR
#define KORDO_DEFAULT_RES_DIR "res"
#endif
#ifndef KORDO_VERSION
#define KORDO_VERSION "0"
#endif

namespace {

// "1280x720": no smaller than the window can be made (400x240), each side at most 16384 pixels.
std::string parseWindowSize(const std::string& text, int& width, int& height) {
    // Default-constructed only to read the minimum sides, so the limit and the message below
    // follow WindowOptions.
    const engine::WindowOptions limits;
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return "expected WIDTHxHEIGHT, such as 1280x720";
    int w = 0, h = 0;
    try {
        size_t used = 0;
        w = std::stoi(text.substr(0, x), &used);
        // stoi stops at the first character it cannot use, so the count must reach the x:
        // "12a0x720" gives used 2 against x at 4 and is refused.
        if (used != x) return "expected WIDTHxHEIGHT, such as 1280x720";
        const std::string rest = text.substr(x + 1);
        h = std::stoi(rest, &used);
        // stoi would skip a leading space and take a sign, so the first character is tested as
        // well: "1280x 720" and "1280x+720" stop here.
        if (used != rest.size() || rest.empty() || !std::isdigit(static_cast<unsigned char>(rest[0])))
            return "expected WIDTHxHEIGHT, such as 1280x720";
    } catch (const std::exception&) {
        // stoi throws when there is no number ("x720") and when the number does not fit an int;
        // both get the same answer as a malformed size.
        return "expected WIDTHxHEIGHT, such as 1280x720";
    }
    if (w < limits.minWidth || h < limits.minHeight || w > 16384 || h > 16384)
        return "the window is " + std::to_string(limits.minWidth) + "x" + std::to_string(limits.minHeight) +
               " at least and 16384 pixels a side at most";
    // Written only after both sides have passed, so a refused text leaves the caller's size as it
    // was.
    width = w;
    height = h;
    return {};
}

// A count of frames: digits only, so "" or "-3" is refused rather than read as something.
const CLI::Validator kFrameCount(
    [](std::string& text) -> std::string {
        // Needs its own test: an empty text has no character outside the digits and would pass the
        // next check.
        if (text.empty()) return "needs a number of frames, not an empty value";
        // Nine digits at most keep the number below 2147483647, so the later conversion cannot
        // overflow.
        if (text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9)
            return "needs a whole number of frames from 0 to 999999999, not \"" + text + "\"";
        return {};
    },
    "");

// An empty folder would mean the default one: refused, so that a variable left
// unset in `--data-dir "$DIR"` does not play on the player's own progress.
const CLI::Validator kFolder(
    [](std::string& text) -> std::string { return text.empty() ? "needs a folder, not an empty value" : ""; },
    "");

}  // namespace

std::optional<int> parseDesktopOptions(int argc, const char* const* argv, DesktopOptions& options,
                                       std::ostream& out, std::ostream& err) {
    // Set before parsing, so the default stands unless --res overwrites it.
    options.resourceDir = KORDO_DEFAULT_RES_DIR;
    engine::LoopOptions& loop = options.loop;
    CLI::App app{"Kordo: hold the line against waves of soldiers, vehicles, aircraft and boats.", "kordo"};
    app.set_version_flag("--version", "kordo " KORDO_VERSION);
    app.get_formatter()->column_width(24);

    // CLI11 keeps references to these locals and fills them during parse(), so they must live as
    // long as app is used. They stay text until the checks after parsing.
    std::string window, renderer = "auto", lang;
    app.add_option("--window", window, "Window size in pixels (default: as last time, at first 800x480)")
        ->type_name("WxH");
    app.add_flag("--fullscreen", loop.window.fullscreen, "Start in full screen (F11 or Alt+Enter toggles)");
    app.add_option("--renderer", renderer, "Drawing: auto, opengl or software")
        ->check(CLI::IsMember({"auto", "opengl", "software"}).description(""))
        ->type_name("NAME");
    app.add_option("--lang", lang, "Text language: zh (Chinese) or en (English); default: the system locale")
        ->check(CLI::IsMember({"zh", "en"}).description(""))
        ->type_name("zh|en");
    app.add_flag("--mute", options.mute, "No sound");
    app.add_option("--data-dir", options.dataDir,
                   "Folder of the saved progress (default: the user's data folder)")
        ->check(kFolder)
        ->type_name("DIR");
    app.add_option("--res", options.resourceDir,
                   "Folder of the resource pack (default: the one the build made)")
        ->type_name("DIR");
    app.add_flag("--headless", loop.headless, "No window: run offscreen as fast as the game allows");
    app.add_option("--frames", loop.frames, "Stop after N frames (60 a second)")
        ->check(kFrameCount)
        ->type_name("N");
    app.add_option("--screenshot", loop.screenshot, "Write the last frame to this PNG file")
        ->type_name("PATH");
    app.add_option("--script", options.script,
                   "Play a QA console script (- for standard input); in a window at real speed "
                   "unless --headless")
        ->type_name("FILE");
    app.add_option("--record", options.record,
                   "Write what you do in the window as a console script that --script replays")
        ->type_name("FILE");
    app.add_option("--autoplay", options.autoplay,
                   "Watch the bot play level N (2 to 9; level 1 is the lessons)")
        ->check(CLI::Range(2, 9).description(""))
        ->type_name("N");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        out << app.version() << '\n';
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "kordo: " << e.what() << "\nRun kordo --help for the flags.\n";
        return 2;
    }
    // Checked here rather than by the parser, whose help would list every exclusion.
    const char* clash = nullptr;
    // The first clash found is the one reported. Autoplay above 0 means the flag was given, since
    // the default is 0 and the parser takes 2 to 9 only.
    if (!options.record.empty() && !options.script.empty())
        clash = "--record and --script: a recording is of the player's own play";
    else if (!options.record.empty() && loop.headless)
        clash = "--record and --headless: recording needs the window";
    else if (!options.record.empty() && options.autoplay > 0)
        clash = "--record and --autoplay: a recording is of the player's own play";
    else if (!options.script.empty() && options.autoplay > 0)
        clash = "--script and --autoplay: the script says what happens";
    if (clash) {
        err << "kordo: " << clash << " cannot go together\nRun kordo --help for the flags.\n";
        return 2;
    }
    if (!window.empty()) {
        if (std::string wrong = parseWindowSize(window, loop.window.width, loop.window.height);
            !wrong.empty()) {
            err << "kordo: --window: " << wrong << ", not \"" << window
                << "\"\nRun kordo --help for the flags.\n";
            return 2;
        }
    }
    // Either flag makes the command line decide the whole window: with --fullscreen alone, the
    // remembered size is left out too.
    options.windowGiven = !window.empty() || loop.window.fullscreen;
    engine::parseRendererChoice(renderer, loop.window.renderer);
    // Without --lang the language stays unset, which leaves the choice to the locale.
    if (!lang.empty())
        options.language = lang == "en" ? engine::Language::English : engine::Language::Chinese;
    return std::nullopt;
}

engine::Language languageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    const char* chosen = nullptr;
    for (const char* value : {lcAll, lcMessages, lang}) {
        // An empty variable counts as unset: LC_ALL="" with no LC_MESSAGES and LANG="zh_CN.UTF-8"
        // picks LANG. The first value that is not empty wins, even when a later one names another
        // language.
        if (value && *value) {
            chosen = value;
            break;
        }
    }
    return languageOfLocale(chosen ? chosen : "");
}
