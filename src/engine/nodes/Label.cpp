/*
 * Turns text into a texture and shows it through the sprite it derives from. The setters store
 * their value and call refresh, which compares the text, style and dimensions with the two
 * pictures it keeps. Only when neither matches does it render again, place the result in a block
 * and drop the older picture. The requested font name is kept apart from the resolved path in
 * style_.
 */
#include "engine/nodes/Label.h"

#include <SDL.h>

#include <cmath>
#include <utility>

#include "engine/resources/FileUtils.h"

namespace engine {
namespace {

// A font name that is a file under the resources is used; any other name
// (a system font name, say) means the default font.
std::string fontPathFor(const std::string& name) {
    if (name.empty()) return {};
    auto* files = FileUtils::getInstance();
    if (!files->isFileExist(name)) return {};
    return files->fullPathForFilename(name);
}

// Places the text in a block of the given size by the alignment, top first.
SDL_Surface* inBlock(SDL_Surface* text, Size dimensions, TextAlignment alignment) {
    // A side that is not positive takes the text's own size. A larger text is clipped by the blit:
    // centred in a width of 100, a text 120 wide starts at x = -10 and loses 10 on each side.
    const int width = dimensions.width > 0 ? static_cast<int>(std::ceil(dimensions.width)) : text->w;
    const int height = dimensions.height > 0 ? static_cast<int>(std::ceil(dimensions.height)) : text->h;
    if (width == text->w && height == text->h) return text;
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // The surface passed in belongs to this function: it is either handed back, as here, or freed
    // once copied into the block.
    if (!block) return text;
    SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
    int x = 0;
    if (alignment == TextAlignment::Center) x = (width - text->w) / 2;
    if (alignment == TextAlignment::Right) x = width - text->w;
    // Without blending, the blit copies the text's alpha as it is instead of mixing it into the
    // clear background.
    SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_NONE);
    SDL_Rect to{x, 0, text->w, text->h};
    SDL_BlitSurface(text, nullptr, block, &to);
    SDL_FreeSurface(text);
    return block;
}

}  // namespace

// Compares every input of the picture. The dimensions count besides the style because the height
// is not part of the style.
bool Label::Rendered::matches(const std::string& t, const TextStyle& s, Size d) const {
    return text == t && style.font == s.font && style.size == s.size && style.wrapWidth == s.wrapWidth &&
           style.alignment == s.alignment && dimensions == d;
}

Label* Label::create() { return create({}, {}, kDefaultFontSize, Size(), TextAlignment::Left); }

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextAlignment::Left);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                     TextAlignment alignment) {
    auto* label = new Label();
    if (label->initWithText(text, fontName, fontSize, dimensions, alignment)) {
        label->autorelease();
        return label;
    }
    label->release();
    return nullptr;
}

bool Label::initWithText(const std::string& text, const std::string& fontName, float fontSize,
                         Size dimensions, TextAlignment alignment) {
    if (!Sprite::init()) return false;
    text_ = text;
    fontName_ = fontName;
    style_.font = fontPathFor(fontName);
    // Sizes are whole and at least 1: 22.5 becomes 23 and 0.3 becomes 1. getFontSize returns this
    // rounded value.
    style_.size = std::max(1, static_cast<int>(std::lround(fontSize)));
    style_.alignment = alignment;
    dimensions_ = dimensions;
    // Wrapping cuts the width down while the block rounds it up: 100.5 wraps at 100 in a block 101
    // wide.
    style_.wrapWidth = dimensions.width > 0 ? static_cast<int>(dimensions.width) : 0;
    refresh();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    refresh();
}

void Label::setFontName(const std::string& fontName) {
    fontName_ = fontName;
    style_.font = fontPathFor(fontName);
    refresh();
}

void Label::setFontSize(float size) {
    style_.size = std::max(1, static_cast<int>(std::lround(size)));
    refresh();
}

void Label::setDimensions(Size dimensions) {
    dimensions_ = dimensions;
    style_.wrapWidth = dimensions.width > 0 ? static_cast<int>(dimensions.width) : 0;
    refresh();
}

void Label::setHorizontalAlignment(TextAlignment alignment) {
    style_.alignment = alignment;
    refresh();
}

void Label::refresh() {
    if (current_.matches(text_, style_, dimensions_)) {
        // Already showing it.
    } else if (previous_.matches(text_, style_, dimensions_)) {
        std::swap(current_, previous_);
    } else {
        Rendered next{text_, style_, dimensions_, nullptr};
        if (SDL_Surface* text = renderText(text_, style_)) {
            next.texture = Texture2D::createWithSurface(inBlock(text, dimensions_, style_.alignment));
            ++renders_;
        }
        // The picture shown until now becomes the spare, so going back to it is only a swap. A
        // render that gave no surface is kept as well, with a null texture, and is not tried again
        // while it stays in the pair.
        previous_ = std::move(current_);
        current_ = std::move(next);
    }
    Texture2D* texture = current_.texture;
    setTexture(texture);
    if (texture) {
        setTextureRect(Rect(Point(), texture->getContentSize()));
    } else {
        setTextureRect(
            Rect(Point(), Size(std::max(0.0f, dimensions_.width), std::max(0.0f, dimensions_.height))));
    }
}

}  // namespace engine
