/*
 * Opens a panel that edits the holiday wage in the caller's record, which must outlive the panel.
 * Show adds the panel to the layer and Open lays out its rows from top to bottom between
 * BeginLayout and EndLayout. The on/off state and the wage reach the record as they change, while
 * the check boxes are read only in OnClose, so until then the record holds the old days.
 */
#include "app/ui/paysetting/HolidaySalaryPanel.h"

#include "app/ui/editor/datepicker/EditorPanelLayer.h"
#include "app/ui/paysetting/PayAmountField.h"
#include "app/ui/paysetting/PayTexts.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "platform/plugin/IGoogleCalendar.h"
#include "platform/plugin/PluginFactory.h"
#include "ui/Builder.h"
#include "ui/Theme.h"
#include "ui/controls/CheckBox.h"

namespace Marrowgate::PaySetting {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

namespace {
constexpr float kMargin = Theme::PanelMargin;
constexpr float kLabelHeight = 60.0f;
} // namespace

HolidaySalaryPanel* HolidaySalaryPanel::Show(Data::HolidaySalary& record, bool isHourlyWage,
                                             std::function<void()> onEnd) {
    auto& panel = EventEditor::EditorPanelLayer::Add<HolidaySalaryPanel>("HolidaySalaryPanel");
    panel.onEnd = std::move(onEnd);
    panel.Open(record, isHourlyWage);
    return &panel;
}

void HolidaySalaryPanel::Open(Data::HolidaySalary& record, bool isHourlyWage) {
    m_Record = &record;
    BeginLayout(PayTexts::Text("HOLIDAY_WORK"), record.isOn);
    m_Salary = &AddAmountRow("Salary", PayTexts::WageKind(isHourlyWage), PayAmountKind::Money, record.salary,
                             [this](double value) { m_Record->salary = value; });

    // Seven columns, Monday first: the weekday number of the device's names is 1 Sunday .. 7 Saturday.
    const float top = TakeRow(kLabelHeight + Theme::PayChoiceSize + Theme::PayRowGap);
    const float column = kWidth / 7.0f;
    auto build = Ui::Build(SheetImage());
    auto weekdays = Talvorn::Platform::Plugins::Create<Talvorn::Platform::IGoogleCalendar>();
    for (int i = 0; i < 7; ++i) {
        // Turns the column into the device's weekday number: 0 gives 2 (Monday), 5 gives 7
        // (Saturday), and 6 wraps round to 1 (Sunday).
        const int dow = i == 6 ? 1 : i + 2;
        const float left = kMargin + column * static_cast<float>(i);
        auto& name =
            build.AddLabel("DayName-" + std::to_string(i), {left, top, column, kLabelHeight},
                           weekdays->GetLocalizedDayOfWeekString(dow, true), Ui::TextStyle::RowSubtitle);
        name.SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
        name.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
        name.SetEllipsis(true);
        name.SetWrap(false);
        auto& box = build.Add<Ui::CheckBox>("Day-" + std::to_string(i),
                                            {left + (column - Theme::PayChoiceSize) / 2, top + kLabelHeight,
                                             Theme::PayChoiceSize, Theme::PayChoiceSize});
        // The record's flags are Monday first like the columns, so they share the index. The size
        // is tested before the index is used; a list without exactly seven flags shows all boxes
        // unchecked.
        const bool on = record.dayOfWeeks.size() == 7 && record.dayOfWeeks[static_cast<std::size_t>(i)];
        box.Setup(on);
        m_Days[static_cast<std::size_t>(i)] = &box;
    }

    const float holidayTop = TakeRow(Theme::EditorRowHeight);
    m_PublicHoliday = &build.Add<Ui::CheckBox>(
        "PublicHoliday",
        {kMargin + Theme::PayRowInset, holidayTop + (Theme::EditorRowHeight - Theme::PayChoiceSize) / 2,
         Theme::PayChoiceSize, Theme::PayChoiceSize});
    m_PublicHoliday->Setup(record.includePublicHoliday);
    // The text starts half an inset after the box and runs to the right edge of the sheet's rows.
    const float labelLeft = kMargin + Theme::PayRowInset * 1.5f + Theme::PayChoiceSize;
    auto& label = build.AddLabel(
        "PublicHolidayTitle", {labelLeft, holidayTop, kMargin + kWidth - labelLeft, Theme::EditorRowHeight},
        PayTexts::Text("HOLIDAYS"), Ui::TextStyle::RowTitle);
    label.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    label.SetEllipsis(true);
    label.SetWrap(false);
    EndLayout();
}

// Relies on Open having run, since it reads the record and the boxes without null tests.
void HolidaySalaryPanel::OnClose() {
    // Flags are overwritten in place and the list is never resized: one that does not hold seven
    // entries stays as it was, whatever the boxes show. The public holiday flag is copied in
    // either case.
    if (m_Record->dayOfWeeks.size() == m_Days.size()) {
        for (std::size_t i = 0; i < m_Days.size(); ++i) {
            m_Record->dayOfWeeks[i] = m_Days[i]->IsChecked();
        }
    }
    m_Record->includePublicHoliday = m_PublicHoliday->IsChecked();
}

} // namespace Marrowgate::PaySetting
