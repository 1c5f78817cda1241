/*
 * Turns UTF-8 text into a white ARGB8888 surface using SDL_ttf. Input is first stripped to
 * complete UTF-8 sequences, a font file is chosen and opened through a process-wide cache, lines
 * are broken here when a wrap width is set, and the library then draws them. Wrapping works on
 * decoded code points but cuts by byte offset, so a character is not split. One mutex guards the
 * cache, the resource root and the use of the shared fonts; it is not recursive, so the font
 * lookups must finish before rendering takes it.
 */
#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <utility>

namespace engine {
namespace {

constexpr const char* kSystemFonts[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
};
constexpr const char* kResourceFonts[] = {"fonts/wqy-microhei.ttc", "fonts/default.ttf", "fonts/default.ttc"};

// Open fonts by (path, size); closed, and the library shut, at exit.
class FontCache {
public:
    // Fonts must be closed before TTF_Quit shuts the library they depend on.
    ~FontCache() {
        for (auto& [key, font] : fonts_) TTF_CloseFont(font);
        if (initialised_) TTF_Quit();
    }

    // The cache keeps ownership, so callers must not close the returned font. Failures are not
    // stored: a failed TTF_Init or open gives null and is tried again on the next call.
    TTF_Font* get(const std::string& path, int size) {
        std::lock_guard lock(mutex_);
        if (!initialised_) {
            if (TTF_Init() != 0) return nullptr;
            initialised_ = true;
        }
        auto key = std::make_pair(path, size);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        // Index 0 picks the first face, which matters for .ttc files, since they can hold several.
        TTF_Font* font = TTF_OpenFontIndex(path.c_str(), size, 0);
        if (font) fonts_.emplace(key, font);
        return font;
    }

    std::string resourceRoot;
    std::mutex mutex_;

private:
    bool initialised_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

FontCache& fontCache() {
    static FontCache cache;
    return cache;
}

// Length of the UTF-8 sequence starting at `lead`, or 0 when it cannot start one.
int sequenceLength(unsigned char lead) {
    // Bytes 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only start overlong forms,
    // and 0xF5 upwards would pass U+10FFFF, so these all give 0.
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool validSequence(std::string_view s, size_t at, int length) {
    // Checked first, because the byte reads below would otherwise run past the end of a truncated
    // string.
    if (at + length > s.size()) return false;
    auto byte = [&](int k) { return static_cast<unsigned char>(s[at + k]); };
    for (int k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return false;
    }
    // Overlong forms, surrogates and values past U+10FFFF.
    if (length == 3 && byte(0) == 0xE0 && byte(1) < 0xA0) return false;
    if (length == 3 && byte(0) == 0xED && byte(1) >= 0xA0) return false;
    if (length == 4 && byte(0) == 0xF0 && byte(1) < 0x90) return false;
    if (length == 4 && byte(0) == 0xF4 && byte(1) >= 0x90) return false;
    return true;
}

// The code point at `at` (a stray byte stands for itself) and its length in bytes.
std::pair<char32_t, int> decode(std::string_view s, size_t at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    const int length = sequenceLength(lead);
    if (length <= 1 || !validSequence(s, at, length)) return {lead, 1};
    // The shift leaves just the payload bits of the lead byte. For E4 B8 AD the mask is 0x0F,
    // giving 4, then 0x138, then 0x4E2D.
    char32_t c = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(s[at + k]) & 0x3F);
    return {c, length};
}

bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// Greedy: each pass takes the longest run that fits, then moves the break back to a space or away
// from a closing mark. With one unit per character and width 5, "abc defg" first fits "abc d" plus
// one more test, backs up to the space, and gives "abc" and "defg".
void wrapParagraph(std::string_view text, int width, const std::function<int(std::string_view)>& measure,
                   std::vector<std::string>& lines) {
    // Byte offset of every character, and one past the last.
    std::vector<size_t> at;
    std::vector<char32_t> code;
    for (size_t i = 0; i < text.size();) {
        auto [c, length] = decode(text, i);
        at.push_back(i);
        code.push_back(c);
        i += static_cast<size_t>(length);
    }
    const size_t n = code.size();
    at.push_back(text.size());
    auto piece = [&](size_t from, size_t to) { return text.substr(at[from], at[to] - at[from]); };
    // An empty paragraph still yields one line, so blank lines in the text survive.
    if (n == 0) lines.emplace_back();
    for (size_t start = 0; start < n;) {
        // The most characters that fit, at least one.
        size_t end = start + 1;
        while (end < n && measure(piece(start, end + 1)) <= width) ++end;
        if (end == n) {
            lines.emplace_back(piece(start, n));
            break;
        }
        // The search starts at the first character that did not fit: if that is a space, the whole
        // run before it can stay.
        size_t space = end;
        while (space > start && !isSpace(code[space])) --space;
        if (space > start) {
            size_t last = space;
            while (last > start && isSpace(code[last - 1])) --last;
            lines.emplace_back(piece(start, last));
            start = space;
            while (start < n && isSpace(code[start])) ++start;
            continue;
        }
        // Reached only when the line has no usable space. If two characters fit in "甲乙，", the
        // break moves back to give "甲" and "乙，"; if only one fits in "甲，", moving back would empty
        // the line, so the mark is kept past the width.
        if (closesAPhrase(code[end])) {
            size_t pulled = end - 1;
            while (pulled > start && closesAPhrase(code[pulled])) --pulled;
            if (pulled > start) {
                end = pulled;
            } else {
                while (end < n && closesAPhrase(code[end])) ++end;
            }
        }
        lines.emplace_back(piece(start, end));
        start = end;
    }
}

}  // namespace

bool closesAPhrase(char32_t c) {
    switch (c) {
        case U'，':
        case U'。':
        case U'、':
        case U'；':
        case U'：':
        case U'？':
        case U'！':
        case U'）':
        case U'」':
        case U'』':
        case U'》':
        case U'〉':
        case U'】':
        case U'〕':
        case U'…':
        case U'．':
        case U'］':
        case U'｝':
        case U'”':
        case U'’':
            return true;
        default:
            return false;
    }
}

// Empty text gives one empty line, and a trailing line feed adds an empty last line. With a width
// of 0 or less, `measure` is not called.
std::vector<std::string> wrapLines(std::string_view text, int width,
                                   const std::function<int(std::string_view)>& measure) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (;;) {
        const size_t feed = text.find('\n', from);
        const std::string_view paragraph =
            text.substr(from, feed == std::string_view::npos ? feed : feed - from);
        if (width > 0)
            wrapParagraph(paragraph, width, measure, lines);
        else
            lines.emplace_back(paragraph);
        if (feed == std::string_view::npos) break;
        from = feed + 1;
    }
    return lines;
}

std::string wholeCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        int length = sequenceLength(static_cast<unsigned char>(text[i]));
        if (length == 0 || !validSequence(text, i, length)) {
            // Skipping a single byte lets the scan pick up again at the next valid lead byte.
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

void setFontResourceRoot(const std::string& root) {
    std::lock_guard lock(fontCache().mutex_);
    fontCache().resourceRoot = root;
}

std::vector<std::string> defaultFontCandidates() {
    std::vector<std::string> candidates;
    std::string root;
    {
        // Copied under the lock, which is released before the list is built.
        std::lock_guard lock(fontCache().mutex_);
        root = fontCache().resourceRoot;
    }
    if (!root.empty()) {
        for (const char* name : kResourceFonts)
            candidates.push_back((std::filesystem::path(root) / name).string());
    }
    for (const char* path : kSystemFonts) candidates.emplace_back(path);
    return candidates;
}

std::string defaultFontPath() {
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code error;
    for (const std::string& path : defaultFontCandidates()) {
        if (std::filesystem::is_regular_file(path, error)) return path;
    }
    return {};
}

SDL_Surface* renderText(std::string_view text, const TextStyle& style) {
    std::string clean = wholeCharacters(text);
    if (clean.empty() || style.size <= 0) return nullptr;
    std::string path = style.font.empty() ? defaultFontPath() : style.font;
    TTF_Font* font = path.empty() ? nullptr : fontCache().get(path, style.size);
    if (!font && !style.font.empty()) {
        path = defaultFontPath();  // a missing named font falls back to the default one
        font = path.empty() ? nullptr : fontCache().get(path, style.size);
    }
    if (!font) return nullptr;
    // Indexed by TextAlignment, so the order must match that enum.
    static constexpr int kAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                     TTF_WRAPPED_ALIGN_RIGHT};
    // Held to the end because cached fonts are shared and the alignment set next is state on the
    // font itself.
    std::lock_guard lock(fontCache().mutex_);
    TTF_SetFontWrappedAlign(font, kAlign[static_cast<int>(style.alignment)]);
    if (style.wrapWidth > 0) {
        // The lines are broken here, so the closing marks land where a reader expects them;
        // the library then only breaks at the line feeds.
        const auto lines = wrapLines(clean, style.wrapWidth, [font](std::string_view piece) {
            // A piece that cannot be measured counts as width 0, and therefore as fitting.
            int w = 0, h = 0;
            const std::string copy(piece);
            return TTF_SizeUTF8(font, copy.c_str(), &w, &h) == 0 ? w : 0;
        });
        clean.clear();
        for (size_t i = 0; i < lines.size(); ++i) clean += (i ? "\n" : "") + lines[i];
    }
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended_Wrapped(font, clean.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!rendered) return nullptr;
    // The conversion creates a new surface, so the first is freed whether or not it succeeds;
    // failure returns null.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    return converted;
}

}  // namespace engine
