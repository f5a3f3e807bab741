/*
 * Takes a snapshot of a scroll list's geometry and turns its offset into a row index. Measure
 * fills the fields, Usable vets them, and ClosestIndex relies on that check before it divides and
 * converts to int.
 */
#include "ui/picker/ScrollRows.h"

#include "engine/render/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace Talvorn::Ui {

namespace {

// Halves to even, whatever the process's rounding mode.
float RoundHalfEven(float value) {
    const float floor = std::floor(value);
    const float fraction = value - floor;
    if (fraction != 0.5f) {
        return fraction > 0.5f ? floor + 1.0f : floor;
    }
    // Exactly halfway, the even neighbour wins: 2.5 gives 2, 3.5 gives 4.
    return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
}

} // namespace

ScrollRows ScrollRows::Measure(const Engine::ScrollView* view, const Engine::ScreenObject* content,
                               const Engine::ScreenObject* itemTemplate) {
    ScrollRows rows;
    // Without a view the zero defaults remain, so Usable is false and ClosestIndex gives 0.
    if (view == nullptr) {
        return rows;
    }
    rows.itemHeight = itemTemplate != nullptr ? itemTemplate->Layout().rect.size.y : 0.0f;
    rows.range = view->MaxOffset().y;
    // b × (1 − p) is the offset itself; read directly, a row boundary stays exact.
    rows.offset = std::clamp(view->Offset().y, 0.0f, std::max(0.0f, rows.range));
    if (content == nullptr) {
        content = view->Content();
    }
    if (content != nullptr) {
        for (const auto& child : content->Children()) {
            rows.itemCount += child->ActiveSelf() && !child->IsDestroyed() ? 1 : 0;
        }
    }
    return rows;
}

bool ScrollRows::Usable() const {
    return std::isfinite(itemHeight) && itemHeight > 0.0f && std::isfinite(range) && range > 0.0f &&
           std::isfinite(offset) && itemCount > 0;
}

int ScrollRows::ClosestIndex() const {
    if (!Usable()) {
        return 0;
    }
    const float index = RoundHalfEven(offset / itemHeight);
    // Clamped as a float, before the conversion, because a quotient too large for int would make
    // the cast undefined.
    return static_cast<int>(std::clamp(index, 0.0f, static_cast<float>(itemCount - 1)));
}

} // namespace Talvorn::Ui
