#pragma once

namespace engine {

class ScrollView;

// Told whenever a scroll view's content moves or changes scale.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
    virtual void scrollViewDidZoom(ScrollView* view) = 0;
};

}  // namespace engine
