#pragma once

#include "frontend/Select.h"

namespace engine {
class MenuItemSprite;
class MenuItemToggle;
class Ref;
class Scene;
}  // namespace engine

// The shop scene: three tabs (guns, items, strikes) over one page at a time,
// the coin counter, and the way back to the level map (Back or the back key).
class Shop : public Select {
public:
    enum Tag { kGunsTab = 15, kStrikesTab = 16, kItemsTab = 17, kBack = 18 };

    static engine::Scene* scene();
    static Shop* create();
    bool init() override;
    void onExit() override;
    void init_tex();
    void init_Button();
    void menu_back(engine::Ref* sender);
    void update(float dt) override;
    void keyBackClicked() override;

    engine::Node* page() const { return page_; }
    engine::MenuItemToggle* tab(int tag) const;
    engine::MenuItemSprite* backButton() const { return back_; }

protected:
    Shop() = default;

private:
    // Sets the tabs' indices (guns, items, strikes) and shows a new page in place of the old.
    template <typename Page>
    void showPage(unsigned guns, unsigned items, unsigned strikes);
    void removeFinishedShells();

    engine::MenuItemToggle* guns_ = nullptr;
    engine::MenuItemToggle* strikes_ = nullptr;
    engine::MenuItemToggle* items_ = nullptr;
    engine::MenuItemSprite* back_ = nullptr;
    engine::Node* page_ = nullptr;
};
