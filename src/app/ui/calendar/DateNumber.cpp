/*
 * Fills a day cell and keeps its number readable. Setup may be called repeatedly on the same cell:
 * it makes the label the first time, reuses it afterwards, and replaces today's mark on each call.
 * KeepNumberClearOf slides the label and the mark sideways and has to follow Setup, which centres
 * them again. Taps and long presses are passed on with the cell itself as the argument.
 */
#include "app/ui/calendar/DateNumber.h"

#include "app/ui/calendar/TodayEffect.h"
#include "engine/render/TextLabel.h"
#include "ui/ColorConversion.h"
#include "ui/Theme.h"

#include <algorithm>
#include <string>

namespace Marrowgate::MonthCalendar {

namespace Engine = Talvorn::Engine;
using Talvorn::Platform::DateTime;
using Talvorn::Ui::Theme;

DateNumber::DateNumber() {
    // The cell draws nothing but stays a raycast target, so the whole area of the day takes
    // touches and not just the number.
    SetColor(Engine::Color::Clear());
    SetRaycastTarget(true);
}

void DateNumber::Setup(const SetupParam& param, bool isToday, float cellWidth,
                       const Data::SystemColors& colors) {
    m_DateTime = DateTime::FromFieldsClamped(param.y, param.m, param.d);
    m_IsHoliday = param.isHoliday;
    m_IsTransparent = param.transparent;
    m_RowIndex = param.row;
    m_ColumnIndex = param.column;

    // The number's band: the space above the first lane of bars.
    const float band = Data::FontSizeExtension::BarTopOffset(param.fontSize);
    if (m_Number == nullptr) {
        m_Number = &AddChild<Engine::TextLabel>("Number");
        m_Number->SetRaycastTarget(false);
        m_Number->SetWrap(false);
        m_Number->SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
        m_Number->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    }
    m_CellWidth = cellWidth;
    m_Number->Layout().PlaceTopLeft(0.0f, 0.0f, cellWidth, band);
    // Takes back the shift that a "+N" marker of the cell's former day may have left.
    m_Number->Layout().localPosition.x = 0.0f;
    m_Number->SetFontSize(Data::FontSizeExtension::DateNumberTextSize(param.fontSize));
    m_Number->SetText(std::to_string(param.d));
    const float alpha = param.transparent ? Theme::OtherMonthNumberAlpha : 1.0f;
    const Engine::Color color =
        Talvorn::Ui::ToEngineColor(colors.GetColor(m_DateTime.DayOfWeek(), param.isHoliday));

    // Today's mark is made anew with the cell; on a day of another month only the mark's number shows.
    if (auto* old = m_TodayEffect.Get()) {
        Destroy(old);
    }
    m_TodayEffect = nullptr;
    if (isToday) {
        auto& mark = AddChild<TodayEffect>("TodayEffect");
        mark.Setup(param.d, cellWidth, band, param.fontSize, param.transparent);
        if (param.visibleFromBeginning) {
            mark.Play(TodayEffect::Show, true);
        }
        m_TodayEffect = Engine::Ref<TodayEffect>::From(&mark);
        // The label is made transparent here, not emptied, because KeepNumberClearOf still
        // measures its text.
        m_Number->SetColor(param.transparent ? color.WithAlpha(0.0f) : color);
    } else {
        m_Number->SetColor(color.WithAlpha(alpha));
    }
}

void DateNumber::KeepNumberClearOf(std::optional<float> markerLeft) {
    if (m_Number == nullptr) {
        return;
    }
    float shift = 0.0f;
    if (markerLeft) {
        m_Number->CalculateLayoutInput(0);
        const float textWidth = m_Number->PreferredSize(0);
        // The right end of the centred number plus the gap. With a cell 154 wide, a number 30 wide
        // and a gap of 4 this is 96: a marker at 90 shifts the number by -6, one at 100 leaves it
        // alone, and the limit is -62.
        const float right = (m_CellWidth + textWidth) / 2.0f + Theme::OverCountGap;
        // Never further than the cell's left edge.
        shift = std::max(std::min(0.0f, *markerLeft - right), -(m_CellWidth - textWidth) / 2.0f);
    }
    m_Number->Layout().localPosition.x = shift;
    // The mark shows a number of its own, so it has to move by the same amount as the label.
    if (auto* mark = m_TodayEffect.Get()) {
        mark->Layout().localPosition.x = shift;
    }
}

TodayEffect* DateNumber::GetTodayEffect() const {
    return m_TodayEffect.Get();
}

void DateNumber::OnPointerClick(const Engine::PointerEventData& event) {
    static_cast<void>(event);
    if (onClick) {
        onClick(*this);
    }
}

void DateNumber::OnLongPress(const Engine::PointerEventData& event) {
    static_cast<void>(event);
    if (onLongPress) {
        onLongPress(*this);
    }
}

} // namespace Marrowgate::MonthCalendar
