#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"

namespace engine {

// Draws its children only where its stencil node draws (or, inverted, only
// where it does not). The stencil lives in this node's space, is not drawn
// itself, and may be any node: the outlines it would draw are the mask.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool initWithStencil(Node* stencil);
    ~ClippingNode() override;

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    // Stencil geometry counts where its alpha is above this; 1 counts all of it.
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }

    void visit(DrawList& list, const AffineTransform& parentToWorld) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    ClippingNode() = default;

private:
    RefPtr<Node> stencil_;
    bool inverted_ = false;
    float alphaThreshold_ = 1.0f;
};

}  // namespace engine
