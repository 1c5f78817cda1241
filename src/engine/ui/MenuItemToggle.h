#pragma once

#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/MenuItem.h"

namespace engine {

// A switch over several items, one shown at a time (index 0 unless set).
// A press moves on to the next item, then calls the handler, so the handler
// reads the new index. Its size follows the item shown, drawn at its centre.
class MenuItemToggle : public MenuItem {
public:
    // Null entries are skipped; nothing when no item is left.
    static MenuItemToggle* create(std::initializer_list<MenuItem*> items);
    // The items as a list ended by nullptr, after the first.
    static MenuItemToggle* createWithItems(MenuItem* first, ...);
    template <typename T, typename S>
    static MenuItemToggle* create(std::type_identity_t<T>* target, void (T::*handler)(S*),
                                  std::initializer_list<MenuItem*> items) {
        MenuItemToggle* toggle = create(items);
        if (toggle) toggle->setTarget(target, handler);
        return toggle;
    }
    bool initWithItems(const std::vector<MenuItem*>& items);

    void addSubItem(MenuItem* item);
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return items_; }
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return index_; }
    MenuItem* selectedItem() const;

    void selected() override;
    void unselected() override;
    void activate() override;
    void setEnabled(bool enabled) override;
    void setColor(Color3B color) override;

protected:
    MenuItemToggle() = default;

private:
    std::vector<RefPtr<MenuItem>> items_;
    unsigned index_ = 0;
    MenuItem* shown_ = nullptr;  // the child now displayed
};

}  // namespace engine
