/*
 * Masks a node's drawing with the outlines of a separate stencil node. The stencil is not a child,
 * so enter, exit, cleanup and visit are each passed on to it by hand. In visit the stencil is
 * drawn into a capture first, and the captured polygons then stay pushed on the draw list while
 * the node itself is visited.
 */
#include "engine/nodes/ClippingNode.h"

#include "engine/render/DrawList.h"

namespace engine {

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    if (node->initWithStencil(stencil)) {
        node->autorelease();
        return node;
    }
    node->release();
    return nullptr;
}

bool ClippingNode::initWithStencil(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

ClippingNode::~ClippingNode() {
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil_ == stencil) return;
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    stencil_ = stencil;
    // The stencil runs its actions while the node is on stage, like a child would.
    if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    // The check keeps a stencil that is already running from entering twice.
    if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    Node::cleanup();
    if (stencil_) stencil_->cleanup();
}

void ClippingNode::visit(DrawList& list, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    // Without a stencil nothing is masked: inverted shows everything, plain shows nothing.
    if (!stencil_ || !stencil_->isVisible()) {
        if (inverted_) Node::visit(list, parentToWorld);
        return;
    }
    // The stencil lives in this node's space, so it needs this node's own transform on top;
    // Node::visit below is given the parent's.
    const AffineTransform world = nodeToParentTransform().concat(parentToWorld);
    list.beginCapture(alphaThreshold_);
    stencil_->visit(list, world);
    std::vector<Polygon> shapes = list.endCapture();
    // An empty mask hides everything when plain, so the children need no visit.
    if (shapes.empty() && !inverted_) return;
    list.pushStencil(std::move(shapes), inverted_);
    Node::visit(list, parentToWorld);
    list.popStencil();
}

}  // namespace engine
