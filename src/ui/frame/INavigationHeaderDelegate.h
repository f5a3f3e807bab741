#pragma once

#include <cstddef>

namespace Talvorn::Ui {

class ViewBase;

// Told by a navigation header when its stack changes, with the view that comes to the top and its index
// in the stack (the root is 0).
class INavigationHeaderDelegate {
public:
    virtual ~INavigationHeaderDelegate() = default;
    virtual void OnPushView(ViewBase& view, std::size_t index) = 0;
    virtual void OnPopView(ViewBase& view, std::size_t index) = 0;
};

} // namespace Talvorn::Ui
