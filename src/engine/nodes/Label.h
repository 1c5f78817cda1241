#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextRenderer.h"

namespace engine {

// A line or block of text drawn as a sprite of its own rendered picture, in
// white, tinted by the node's colour. The font defaults to one that shows
// Chinese. Setting the same text again costs nothing; a cursor that blinks
// between two texts is not rendered again either.
class Label : public Sprite {
public:
    static constexpr float kDefaultFontSize = 23.0f;

    static Label* create();
    static Label* create(const std::string& text, const std::string& fontName = {},
                         float fontSize = kDefaultFontSize);
    // A non-zero width wraps the text and sets the block's width; a zero
    // height lets the block be as tall as its text.
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         Size dimensions, TextAlignment alignment = TextAlignment::Left);
    bool initWithText(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                      TextAlignment alignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return static_cast<float>(style_.size); }
    void setDimensions(Size dimensions);
    Size getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextAlignment alignment);
    TextAlignment getHorizontalAlignment() const { return style_.alignment; }

    // How often the text was drawn into a picture (it is cached otherwise).
    unsigned renderCount() const { return renders_; }

protected:
    Label() = default;

private:
    struct Rendered {
        std::string text;
        TextStyle style;
        Size dimensions;
        RefPtr<Texture2D> texture;
        bool matches(const std::string& t, const TextStyle& s, Size d) const;
    };
    void refresh();

    std::string text_;
    std::string fontName_;
    TextStyle style_;
    Size dimensions_;
    Rendered current_, previous_;
    unsigned renders_ = 0;
};

}  // namespace engine
