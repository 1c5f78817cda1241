#pragma once

#include <string>

#include "engine/base/BlendFunc.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/resources/Texture2D.h"

namespace engine {

// A picture: a texture rectangle drawn with the node's colour and opacity.
// Anchored at its centre. Without a texture it keeps its size and draws nothing.
class Sprite : public Node {
public:
    // nullptr when the file is missing.
    static Sprite* create(const std::string& path);
    static Sprite* create(const std::string& path, const Rect& rect);
    // nullptr when the texture is.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    // nullptr when the frame is.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A sprite that takes its frames later.
    static Sprite* createEmpty();
    static Sprite* create() { return createEmpty(); }

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);

    // Takes the frame's texture and rectangle; the content size follows the rectangle.
    void setDisplayFrame(SpriteFrame* frame);
    // A new frame of what is shown now.
    SpriteFrame* displayFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }

    // Mirrors this sprite's own picture only, never its children.
    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(DrawList& list, const AffineTransform& nodeToWorld) override;

protected:
    Sprite() = default;

private:
    template <typename Init>
    static Sprite* make(Init&& init);

    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blend_ = BlendFunc::normal();
};

}  // namespace engine
