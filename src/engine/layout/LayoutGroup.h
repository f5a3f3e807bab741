#pragma once

#include "engine/ScreenObject.h"
#include "engine/layout/ILayoutElement.h"

#include <vector>

namespace Talvorn::Engine {

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    float Along(int axis) const { return axis == 0 ? left + right : top + bottom; }
    // The inset from the edge layout groups count from: left, or top.
    float Start(int axis) const { return axis == 0 ? left : top; }
};

// Where content smaller than its group sits.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A node that places its active children (those not ignoring layout) inside its own rectangle less
// the padding, and measures what they need so that a parent group or a content-size fitter can size it.
class LayoutGroup : public ScreenObject, public ILayoutElement, public ILayoutController {
public:
    Padding padding;
    Alignment childAlignment = Alignment::UpperLeft;

    float MinSize(int axis) const override { return m_Min[axis]; }
    float PreferredSize(int axis) const override { return m_Preferred[axis]; }
    float FlexibleSize(int axis) const override { return m_Flexible[axis]; }

protected:
    // The children that take part, in sibling order; refreshed by CalculateLayoutInput(0).
    const std::vector<ScreenObject*>& LayoutChildren() const { return m_LayoutChildren; }
    void CollectLayoutChildren();
    // The offset from the start edge at which content of `requiredSpace` (padding excluded) begins.
    float StartOffset(int axis, float requiredSpace) const;
    // Alignment along the axis: 0 start, 0.5 middle, 1 end.
    float AlignmentOnAxis(int axis) const;
    float OwnSize(int axis) const;
    void SetTotals(int axis, float min, float preferred, float flexible);

private:
    std::vector<ScreenObject*> m_LayoutChildren;
    float m_Min[2] = {0, 0};
    float m_Preferred[2] = {0, 0};
    float m_Flexible[2] = {0, 0};
};

} // namespace Talvorn::Engine
