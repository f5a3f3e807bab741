#pragma once

#include "engine/Vector2.h"
#include "engine/layout/LayoutGroup.h"

namespace Talvorn::Engine {

// Children in cells of one size, filled row by row (or column by column), from the upper left.
// The number of columns follows the width unless a column or row count is fixed.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{};
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

private:
    int FittingCells(int axis) const;
};

} // namespace Talvorn::Engine
