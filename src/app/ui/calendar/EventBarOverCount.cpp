#include "app/ui/calendar/EventBarOverCount.h"

#include "engine/render/TextLabel.h"
#include "ui/Theme.h"

#include <algorithm>
#include <fmt/format.h>

namespace Marrowgate::MonthCalendar {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

void EventBarOverCount::Setup(int count, float cellX, float cellWidth, bool transparent,
                              Data::FontSize fontSize) {
    m_Count = count;
    SetRaycastTarget(false);
    const float height = Data::FontSizeExtension::OverCountHeight(fontSize);
    // The table's y is measured up from the row's top, the way the row lays out its bars.
    const float top = -Data::FontSizeExtension::OverCountY(fontSize);
    SetCornerRadius(height / 2.0f);
    const float alpha = transparent ? Theme::OtherMonthBarAlpha : 1.0f;
    SetColor(Theme::OverCountFill.WithAlpha(alpha));
    if (m_Text == nullptr) {
        m_Text = &AddChild<Engine::TextLabel>("Text");
        m_Text->SetRaycastTarget(false);
        m_Text->SetWrap(false);
        m_Text->SetBold(true);
        m_Text->SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
        m_Text->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
        m_Text->Layout().Stretch();
    }
    m_Text->SetFontSize(height * Theme::OverCountTextShare);
    // The white count would vanish in a faded pill: on another month's day it takes the pill's grey, as
    // faint as that day's number.
    m_Text->SetColor(transparent ? Theme::OverCountFill.WithAlpha(Theme::OtherMonthNumberAlpha)
                                 : Theme::OverCountText);
    m_Text->SetText(fmt::format("+{0}", count));
    // A pill at least its design's width, wider for a longer count, never wider than the cell.
    m_Text->CalculateLayoutInput(0);
    const float inset = Theme::BarTitleInset / 2.0f;
    const float width = std::min(std::max(height * Theme::OverCountWidthShare,
                                          m_Text->PreferredSize(0) + height * Theme::OverCountPadding),
                                 cellWidth - 2.0f * inset);
    m_LeftInCell = cellWidth - width - inset;
    Layout().PlaceTopLeft(cellX + m_LeftInCell, top, width, height);
}

} // namespace Marrowgate::MonthCalendar
