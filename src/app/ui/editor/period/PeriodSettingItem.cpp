/*
 * Draws one row of the period panel as a value label with a weekday label that is shown on date
 * rows. The labels are made once, by Awake or by the first SetDate or SetTime, whichever comes
 * first. Type and selection may be set before that: they are stored, and applied when the labels
 * are built.
 */
#include "app/ui/editor/period/PeriodSettingItem.h"

#include "engine/render/TextLabel.h"
#include "localization/LocalizeManager.h"
#include "ui/Theme.h"

#include <fmt/format.h>

namespace Marrowgate::EventEditor {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

void PeriodSettingItem::Awake() {
    Button::Awake();
    EnsureBuilt();
}

void PeriodSettingItem::EnsureBuilt() {
    // Both labels are created in the same run, so a non-null value label means the weekday label
    // exists as well.
    if (m_ValueLabel != nullptr) {
        return;
    }
    SetCornerRadius(Theme::EditorRowRadius);
    m_ValueLabel = &AddChild<Engine::TextLabel>("Value");
    m_ValueLabel->SetRaycastTarget(false);
    m_ValueLabel->SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
    m_ValueLabel->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    m_ValueLabel->SetEllipsis(true);
    m_WeekdayLabel = &AddChild<Engine::TextLabel>("Weekday");
    m_WeekdayLabel->SetRaycastTarget(false);
    m_WeekdayLabel->SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
    m_WeekdayLabel->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    m_WeekdayLabel->SetFontSize(Theme::EditorValueSmall.size);
    m_WeekdayLabel->SetEllipsis(true);
    // Applies the type and selection that were stored before the labels existed.
    SetType(m_Type);
}

void PeriodSettingItem::SetType(Type type) {
    m_Type = type;
    if (m_ValueLabel == nullptr) {
        return;
    }
    // The two bands meet at one line, 42% from one edge and 58% from the other, so the texts
    // cannot overlap. In a row 100 high the date gets 50 and the weekday 32 after their outer
    // insets.
    if (IsDateRow()) {
        // The date over the weekday, together in the middle of the row.
        m_ValueLabel->Layout().Stretch(16.0f, Theme::PeriodRowHeight * 0.42f, 16.0f, 8.0f);
        m_WeekdayLabel->Layout().Stretch(16.0f, 10.0f, 16.0f, Theme::PeriodRowHeight * 0.58f);
        m_WeekdayLabel->SetActive(true);
    } else {
        m_ValueLabel->Layout().Stretch(16.0f, 0.0f, 16.0f, 0.0f);
        m_WeekdayLabel->SetActive(false);
    }
    ApplyLook();
}

void PeriodSettingItem::SetDate(int year, int month, int day) {
    EnsureBuilt();
    // The numbers are kept beside the text because the panel reads them back to set up its
    // calendar.
    m_Year = year;
    m_Month = month;
    m_Day = day;
    m_ValueLabel->SetText(Localization::LocalizeManager::GetLocalizedDateString(year, month, day));
    m_WeekdayLabel->SetText(Localization::LocalizeManager::GetLocalizedDayOfTheWeekFull(year, month, day));
}

void PeriodSettingItem::SetTime(int hour, int minutes) {
    EnsureBuilt();
    m_Hour = hour;
    m_Minutes = minutes;
    // Only the minutes are padded: 9 and 5 give "9:05".
    m_ValueLabel->SetText(fmt::format("{}:{:02}", hour, minutes));
}

void PeriodSettingItem::SetSelected(bool selected) {
    m_Selected = selected;
    ApplyLook();
}

// Sets each colour and weight for both states, so deselecting a row restores its plain look
// without remembering the old one.
void PeriodSettingItem::ApplyLook() {
    if (m_ValueLabel == nullptr) {
        return;
    }
    SetBackgroundColor(m_Selected ? Theme::EditorRowSelected : Theme::GroupedBackground);
    m_ValueLabel->SetFontSize(Theme::PeriodValue.size);
    m_ValueLabel->SetBold(m_Selected);
    m_ValueLabel->SetColor(m_Selected ? Theme::EditorValueSelected : Theme::TextPrimary);
    m_WeekdayLabel->SetColor(m_Selected ? Theme::EditorValueSelected : Theme::TextSecondary);
}

// Empty until the labels are built.
std::string PeriodSettingItem::ValueText() const {
    if (m_ValueLabel == nullptr) {
        return {};
    }
    std::string text = m_ValueLabel->Text();
    if (IsDateRow()) {
        text += "\n" + m_WeekdayLabel->Text();
    }
    return text;
}

} // namespace Marrowgate::EventEditor
