#include "ui/picker/PickerLabelItem.h"

#include "ui/Theme.h"

#include <algorithm>
#include <cmath>

namespace Talvorn::Ui {

namespace {
// Rows this far from the band (and further) are drawn at the edge opacity.
constexpr float kFadeRows = 2.5f;
} // namespace

void PickerLabelItem::Awake() {
    TextLabel::Awake();
    Theme::Apply(*this, TextStyle::RowTitle);
    SetAlignment(HorizontalAlignment::Center);
    SetVerticalAlignment(VerticalAlignment::Middle);
    SetEllipsis(true);
    // Taps go to the wheel, which knows which row lies under the finger.
    SetRaycastTarget(false);
}

void PickerLabelItem::SetCentreDistance(float rows) {
    const float t = std::isfinite(rows) ? std::min(1.0f, std::abs(rows) / kFadeRows) : 1.0f;
    const float alpha = 1.0f + (Theme::PickerEdgeAlpha - 1.0f) * t;
    if (GetColor().a != alpha) {
        SetColor(Theme::TextPrimary.WithAlpha(alpha));
    }
}

} // namespace Talvorn::Ui
