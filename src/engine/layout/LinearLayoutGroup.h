#pragma once

#include "engine/layout/LayoutGroup.h"

namespace Talvorn::Engine {

// Children in one row (horizontal) or one column (vertical), `spacing` apart. With control of the
// child size on an axis the group sets the children's sizes from their min/preferred/flexible sizes:
// between min and preferred while space is short, growing by flexible share when there is more;
// without it children keep their own size and the group only places them. Force-expand gives every
// child a flexible share of at least 1 on that axis.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool controlChildWidth = true;
    bool controlChildHeight = true;
    bool forceExpandWidth = true;
    bool forceExpandHeight = true;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

protected:
    explicit LinearLayoutGroup(bool vertical) : m_Vertical(vertical) {}

private:
    struct ChildSizes {
        float min;
        float preferred;
        float flexible;
    };
    ChildSizes SizesOf(const ScreenObject& child, int axis) const;
    bool ControlsSize(int axis) const { return axis == 0 ? controlChildWidth : controlChildHeight; }
    bool ForcesExpand(int axis) const { return axis == 0 ? forceExpandWidth : forceExpandHeight; }
    // True when the axis runs across the row or column rather than along it.
    bool IsCrossAxis(int axis) const { return m_Vertical != (axis == 1); }

    bool m_Vertical;
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

} // namespace Talvorn::Engine
