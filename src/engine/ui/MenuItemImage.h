#pragma once

#include <string>
#include <type_traits>

#include "engine/ui/MenuItemSprite.h"

namespace engine {

// A sprite item whose looks are pictures named by resource path. Nothing when
// the normal picture cannot be loaded; a missing pressed or disabled picture
// only leaves that look out.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& pressed = {},
                                 const std::string& disabled = {});
    template <typename T, typename S>
    static MenuItemImage* create(const std::string& normal, const std::string& pressed,
                                 std::type_identity_t<T>* target, void (T::*handler)(S*)) {
        return withTarget(create(normal, pressed), target, handler);
    }
    template <typename T, typename S>
    static MenuItemImage* create(const std::string& normal, const std::string& pressed,
                                 const std::string& disabled, std::type_identity_t<T>* target,
                                 void (T::*handler)(S*)) {
        return withTarget(create(normal, pressed, disabled), target, handler);
    }
    bool initWithFiles(const std::string& normal, const std::string& pressed, const std::string& disabled);

protected:
    MenuItemImage() = default;
};

}  // namespace engine
