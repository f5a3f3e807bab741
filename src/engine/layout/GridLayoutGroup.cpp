/*
 * Measures and places children in equal cells. The measuring step turns the child count into a
 * number of cells per axis and reports the space they need; the placing step works out columns and
 * rows again from the group's actual size and gives each child its inset. The horizontal measure
 * must come first, as it refreshes the child list the other steps read. The flexible vertical
 * measure also needs the width already resolved, because the column count follows from it.
 */
#include "engine/layout/GridLayoutGroup.h"

#include "engine/layout/LayoutUtility.h"

#include <algorithm>
#include <cmath>

namespace Talvorn::Engine {

namespace {

// Rounds up for positive b: 7 children in rows of 3 give (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}

} // namespace

int GridLayoutGroup::FittingCells(int axis) const {
    float cell = LayoutUtility::At(cellSize, axis);
    float gap = LayoutUtility::At(spacing, axis);
    // n cells have only n - 1 gaps, so one extra gap is added before dividing by cell plus gap.
    // Width 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3; the small addition keeps
    // rounding from turning such an exact fit into 2.
    float room = OwnSize(axis) - padding.Along(axis) + gap + 0.001f;
    if (cell + gap <= 0.0f) {
        return 1;
    }
    return std::max(1, static_cast<int>(std::floor(room / (cell + gap))));
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    if (axis == 0) {
        CollectLayoutChildren();
    }
    int count = static_cast<int>(LayoutChildren().size());
    int constraintCountSafe = std::max(1, constraintCount);
    int minCells = 0;
    int preferredCells = 0;
    if (axis == 0) {
        switch (constraint) {
        case Constraint::FixedColumnCount:
            minCells = preferredCells = constraintCountSafe;
            break;
        case Constraint::FixedRowCount:
            minCells = preferredCells = CeilDiv(count, constraintCountSafe);
            break;
        case Constraint::Flexible:
            minCells = 1;
            // Prefers a roughly square grid: 10 children ask for 4 columns.
            preferredCells = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
            break;
        }
    } else {
        switch (constraint) {
        case Constraint::FixedColumnCount:
            minCells = CeilDiv(count, constraintCountSafe);
            break;
        case Constraint::FixedRowCount:
            minCells = constraintCountSafe;
            break;
        case Constraint::Flexible:
            minCells = CeilDiv(count, FittingCells(0));
            break;
        }
        preferredCells = minCells;
    }
    float cell = LayoutUtility::At(cellSize, axis);
    float gap = LayoutUtility::At(spacing, axis);
    // The last cell has no gap after it; the lower bound of zero keeps an empty grid from
    // subtracting one from the padding.
    auto extent = [&](int cells) { return padding.Along(axis) + std::max(0.0f, (cell + gap) * cells - gap); };
    SetTotals(axis, extent(minCells), extent(preferredCells), 0.0f);
}

void GridLayoutGroup::SetLayout(int axis) {
    const auto& children = LayoutChildren();
    int count = static_cast<int>(children.size());
    // Besides saving work, this keeps the upper bounds of the clamps below at 1 or more, as
    // std::clamp requires.
    if (count == 0) {
        return;
    }
    int columns = 1;
    int rows = 1;
    int constraintCountSafe = std::max(1, constraintCount);
    switch (constraint) {
    case Constraint::FixedColumnCount:
        columns = constraintCountSafe;
        rows = CeilDiv(count, columns);
        break;
    case Constraint::FixedRowCount:
        rows = constraintCountSafe;
        columns = CeilDiv(count, rows);
        break;
    case Constraint::Flexible:
        columns = FittingCells(0);
        rows = FittingCells(1);
        break;
    }

    // Only occupied columns and rows count for alignment: two children with three fixed columns
    // are aligned as a block two cells wide.
    int cellsPerMainAxis = 0;
    int usedColumns = 0;
    int usedRows = 0;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = columns;
        usedColumns = std::clamp(columns, 1, count);
        usedRows = std::clamp(rows, 1, CeilDiv(count, cellsPerMainAxis));
    } else {
        cellsPerMainAxis = rows;
        usedRows = std::clamp(rows, 1, count);
        usedColumns = std::clamp(columns, 1, CeilDiv(count, cellsPerMainAxis));
    }

    int usedCells = axis == 0 ? usedColumns : usedRows;
    float cell = LayoutUtility::At(cellSize, axis);
    float gap = LayoutUtility::At(spacing, axis);
    float required = usedCells * cell + (usedCells - 1) * gap;
    float start = StartOffset(axis, required);
    for (int i = 0; i < count; ++i) {
        // With three cells per row, child 4 gets main index 1 and cross index 1: second column,
        // second row.
        int mainIndex = i % cellsPerMainAxis;
        int crossIndex = i / cellsPerMainAxis;
        bool mainIsThisAxis = (startAxis == Axis::Horizontal) == (axis == 0);
        int index = mainIsThisAxis ? mainIndex : crossIndex;
        LayoutUtility::SetInsetAndSize(children[static_cast<std::size_t>(i)]->Layout(), axis,
                                       start + (cell + gap) * static_cast<float>(index), cell);
    }
}

} // namespace Talvorn::Engine
