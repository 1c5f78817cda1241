#pragma once

#include <type_traits>

#include "engine/base/RefPtr.h"
#include "engine/ui/MenuItem.h"

namespace engine {

// A button drawn with one node for the normal look, an optional one for the
// pressed look and an optional one for the disabled look. The images are
// anchored at their bottom-left corner and keep the positions they were given,
// so a pressed image can be drawn larger around the normal one. The item's
// size (and hit area) is the normal image's content size.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* pressed = nullptr, Node* disabled = nullptr);
    template <typename T, typename S>
    static MenuItemSprite* create(Node* normal, Node* pressed, std::type_identity_t<T>* target,
                                  void (T::*handler)(S*)) {
        return withTarget(create(normal, pressed), target, handler);
    }
    template <typename T, typename S>
    static MenuItemSprite* create(Node* normal, Node* pressed, Node* disabled,
                                  std::type_identity_t<T>* target, void (T::*handler)(S*)) {
        return withTarget(create(normal, pressed, disabled), target, handler);
    }
    virtual bool initWithImages(Node* normal, Node* pressed, Node* disabled);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return pressed_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    // The images take the item's tint; opacity reaches them through the tree.
    void setColor(Color3B color) override;

protected:
    MenuItemSprite() = default;
    template <typename Item, typename T, typename S>
    static Item* withTarget(Item* item, std::type_identity_t<T>* target, void (T::*handler)(S*)) {
        if (item) item->setTarget(target, handler);
        return item;
    }

private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    // Shows the image that fits the state: disabled, pressed or normal.
    void updateShownImage();

    RefPtr<Node> normal_, pressed_, disabled_;
};

}  // namespace engine
