#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace engine {

enum class TextAlignment { Left, Center, Right };

struct TextStyle {
    std::string font;  // file path; empty: the default font
    int size = 23;
    int wrapWidth = 0;  // 0: break only at line feeds
    TextAlignment alignment = TextAlignment::Left;
};

// `text` up to its last whole character: a string cut inside a multi-byte
// sequence, or holding stray bytes, keeps every complete character.
std::string wholeCharacters(std::string_view text);

// True for the closing marks that never begin a line: ，。、；：？！）」』》… (and the
// full-width forms of ) ] } , . ; : ? !).
bool closesAPhrase(char32_t c);

// Breaks one paragraph-or-more of text into lines no wider than `width`, as measured
// by `measure` (pixels of a piece of text). Line feeds always break. A line breaks at
// its last space when it has one (the space is dropped), otherwise between characters.
// A closing mark never begins a line: the character before it comes down with it, or,
// when that would empty the line, the mark stays on the line a little past the width.
std::vector<std::string> wrapLines(std::string_view text, int width,
                                   const std::function<int(std::string_view)>& measure);

// The default font must show Chinese. Looked for, in order: fonts placed in
// the resource root's "fonts/" folder, then the system's CJK fonts.
void setFontResourceRoot(const std::string& root);
std::string defaultFontPath();  // empty when none is found
std::vector<std::string> defaultFontCandidates();

// White text on transparent, one texel per design unit, for the caller to
// tint and free. Null for empty text or when no font can be opened.
SDL_Surface* renderText(std::string_view text, const TextStyle& style);

}  // namespace engine
