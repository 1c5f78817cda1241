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
    ~FontCache() {
        for (auto& [key, font] : fonts_) TTF_CloseFont(font);
        if (initialised_) TTF_Quit();
    }

    TTF_Font* get(const std::string& path, int size) {
        std::lock_guard lock(mutex_);
        if (!initialised_) {
            if (TTF_Init() != 0) return nullptr;
            initialised_ = true;
        }
        auto key = std::make_pair(path, size);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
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
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool validSequence(std::string_view s, size_t at, int length) {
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

}  // namespace

std::string wholeCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        int length = sequenceLength(static_cast<unsigned char>(text[i]));
        if (length == 0 || !validSequence(text, i, length)) {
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
    static constexpr int kAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                     TTF_WRAPPED_ALIGN_RIGHT};
    std::lock_guard lock(fontCache().mutex_);
    TTF_SetFontWrappedAlign(font, kAlign[static_cast<int>(style.alignment)]);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, clean.c_str(), SDL_Color{255, 255, 255, 255},
                                                           static_cast<Uint32>(std::max(0, style.wrapWidth)));
    if (!rendered) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    return converted;
}

}  // namespace engine
