/*
 * Keeps up to three image nodes as children of a button and shows the one that fits its state.
 * Images are swapped through replaceImage(), which updates the choice at the end. Changes of
 * pressed or enabled state are stored by the base class first, because updateShownImage() reads
 * them back from there.
 */
#include "engine/ui/MenuItemSprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* pressed, Node* disabled) {
    auto* item = new MenuItemSprite();
    if (item->initWithImages(normal, pressed, disabled))
        return static_cast<MenuItemSprite*>(item->autorelease());
    item->release();
    return nullptr;
}

bool MenuItemSprite::initWithImages(Node* normal, Node* pressed, Node* disabled) {
    if (!normal || !MenuItem::init()) return false;
    setNormalImage(normal);
    setSelectedImage(pressed);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image) {
    // Without this, setting the same node again would remove it with cleanup and then add it back.
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        image->setAnchorPoint(Point(0, 0));
        addChild(image);
    }
    updateShownImage();
}

void MenuItemSprite::setNormalImage(Node* image) {
    if (!image) return;  // an item always has its normal look
    replaceImage(normal_, image);
    // The size is copied now, so a later change to the image's size needs another call; the same
    // node will do.
    setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(pressed_, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image); }

void MenuItemSprite::updateShownImage() {
    Node* shown = normal_;
    // A disabled item without a disabled image shows the normal one, even while it is pressed.
    if (!isEnabled() && disabled_)
        shown = disabled_;
    else if (isEnabled() && isSelected() && pressed_)
        shown = pressed_;
    for (Node* image : {normal_.get(), pressed_.get(), disabled_.get()})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateShownImage();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateShownImage();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateShownImage();
}

void MenuItemSprite::setColor(Color3B color) {
    MenuItem::setColor(color);
    for (Node* image : {normal_.get(), pressed_.get(), disabled_.get()})
        if (image) image->setColor(color);
}

}  // namespace engine
