/*
 * Draws a flat, full-width text row whose colours are derived afresh from its state. Awake
 * prepares the label, Setup records whether the row is active, and both end in ApplyState, which
 * alone picks the colours.
 */
#include "app/ui/paysetting/SalaryAmountItem.h"

#include "engine/render/TextLabel.h"
#include "ui/Theme.h"

namespace Marrowgate::PaySetting {

namespace {
using Talvorn::Ui::Theme;
}

float SalaryAmountItem::Height() {
    return Theme::SalaryAmountItemHeight;
}

SalaryAmountItem::SalaryAmountItem() {
    SetCornerRadius(0.0f);
}

void SalaryAmountItem::Awake() {
    Button::Awake();
    // SetText makes the label when the button has none yet; the lines below use it without a null
    // check.
    if (Label() == nullptr) {
        SetText("");
    }
    Talvorn::Engine::TextLabel* label = Label();
    label->Layout().Stretch();
    label->Layout().offsetMin.x = Theme::PanelMargin;
    // The right offset is negative because it is measured inwards from the stretched right edge.
    label->Layout().offsetMax.x = -Theme::PanelMargin;
    label->SetAlignment(Talvorn::Engine::TextLabel::HorizontalAlignment::Left);
    Theme::Apply(*label, Talvorn::Ui::TextStyle::RowTitle);
    label->SetWrap(false);
    label->SetEllipsis(true);
    ApplyState();
}

void SalaryAmountItem::Setup(std::string_view title, bool active) {
    m_Active = active;
    SetText(title);
    ApplyState();
}

void SalaryAmountItem::ApplyState() {
    // A row has no fill of its own to darken: it shows the pressed highlight of the design's lists.
    Talvorn::Engine::Color background = IsPressed() ? Theme::SalaryAmountItemPressed : Theme::Background;
    Talvorn::Engine::Color content =
        m_Active ? Theme::SalaryAmountItemActive : Theme::SalaryAmountItemInactive;
    // Alpha is multiplied, not replaced, so a colour that is already translucent stays in
    // proportion.
    if (!IsEnabled()) {
        background.a *= Theme::DisabledAlpha;
        content.a *= Theme::DisabledAlpha;
    }
    SetColor(background);
    if (Talvorn::Engine::TextLabel* label = Label()) {
        label->SetColor(content);
    }
}

} // namespace Marrowgate::PaySetting
