/*
 * The first Setup builds the button with its colour bar and three text lines; that call and later
 * ones only fill in colours and texts, so a cell can be reused for another shift. The bar and the
 * lines are children of the button and take no raycasts, which leaves taps to the button. The
 * accessors need a Setup before them.
 */
#include "app/ui/shift/ShiftCell.h"

#include "app/ui/calendar/ShiftStamper.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "salary/Shift.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"

namespace Marrowgate::ShiftSetting {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

namespace {

// The bar starts at half the padding, so the text begins half a padding to the right of the bar's
// edge; kTextWidth leaves the same half at the cell's right.
constexpr float kTextLeft = Theme::StampCellPadding + Theme::StampCellBarWidth;
constexpr float kTextWidth = Theme::StampCellWidth - kTextLeft - Theme::StampCellPadding / 2.0f;
// The factor 1.4 has to match the one in AddLine, since Build stacks the lines by these heights
// while AddLine sizes the labels itself.
constexpr float kTitleHeight = Theme::StampCellTitleSize * 1.4f;
constexpr float kDetailHeight = Theme::StampCellDetailSize * 1.4f;

Engine::TextLabel& AddLine(Engine::ScreenObject& parent, const char* name, float top, float size, bool bold,
                           const Engine::Color& color) {
    auto& label = Talvorn::Ui::Build(parent).AddLabel(name, {kTextLeft, top, kTextWidth, size * 1.4f}, "",
                                                      Talvorn::Ui::TextStyle::RowTitle);
    label.SetFontSize(size);
    label.SetBold(bold);
    label.SetWrap(false);
    label.SetEllipsis(true);
    label.SetColor(color);
    label.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    label.SetRaycastTarget(false);
    return label;
}

} // namespace

void ShiftCell::Build() {
    m_Button = &Talvorn::Ui::Build(*this).AddButton(
        "Button", {0.0f, 0.0f, Theme::StampCellWidth, Theme::StampCellHeight}, "");
    m_Button->SetBackgroundColor(Theme::StampCellBackground);
    m_Button->SetCornerRadius(Theme::StampCellRadius);
    m_Button->onClick = [this] {
        if (onClick) {
            onClick();
        }
    };
    m_ColorBar = &Talvorn::Ui::Build(*m_Button).Add<Engine::Image>(
        "ColorBar", {Theme::StampCellPadding / 2.0f, Theme::StampCellPadding, Theme::StampCellBarWidth,
                     Theme::StampCellHeight - 2.0f * Theme::StampCellPadding});
    m_ColorBar->SetCornerRadius(Theme::StampCellBarWidth / 2.0f);
    m_ColorBar->SetRaycastTarget(false);
    // Centres the three lines as one block. In a cell 200 high with line heights of 56, 42 and 42
    // the gap is 30, the lines start at 30, 86 and 128, and 30 is left below.
    const float gap = (Theme::StampCellHeight - kTitleHeight - 2.0f * kDetailHeight) / 2.0f;
    m_Title = &AddLine(*m_Button, "Title", gap, Theme::StampCellTitleSize, true, Theme::TextPrimary);
    m_SubTitle = &AddLine(*m_Button, "SubTitle", gap + kTitleHeight, Theme::StampCellDetailSize, false,
                          Theme::TextSecondary);
    m_Workplace = &AddLine(*m_Button, "Workplace", gap + kTitleHeight + kDetailHeight,
                           Theme::StampCellDetailSize, false, Theme::TextSecondary);
}

void ShiftCell::Setup(const Data::Shift& shift, const Engine::Color& barColor) {
    if (m_Button == nullptr) {
        Build();
    }
    m_ColorBar->SetColor(barColor);
    m_Title->SetText(shift.eventData.title());
    const std::string workplace = MonthCalendar::ShiftStamper::WorkplaceName(shift);
    if (shift.isHoliday()) {
        m_SubTitle->SetText(workplace);
        // Cleared explicitly, because a reused cell may still hold the workplace of the shift it
        // showed before.
        m_Workplace->SetText("");
    } else {
        m_SubTitle->SetText(shift.GetTimeString());
        m_Workplace->SetText(workplace);
    }
}

} // namespace Marrowgate::ShiftSetting
