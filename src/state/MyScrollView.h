#pragma once

#include "engine/ui/ScrollView.h"

// A scroll view that takes touches at the menus' priority without swallowing
// them, so a drag that starts on a menu row still moves the list.
class MyScrollView : public engine::ScrollView {
public:
    static MyScrollView* create(engine::Size viewSize, engine::Node* container = nullptr);

    void registerWithTouchDispatcher() override;

protected:
    MyScrollView() = default;
};
