/*
 * Builds the gallery page that opens the editor's period, repeat, time and date panels, each with
 * a readout of its current value. The handlers share one sample, so a panel starts from what the
 * previous one left there. The two period buttons and the repeat button work on the same event,
 * while the time and the date are separate values. A panel's callback brings the sample up to date
 * where needed and then rewrites the readout.
 */
#include "app/ui/editor/datepicker/SelectDateByCalendarPanel.h"
#include "app/ui/editor/period/PeriodSettingPanel.h"
#include "app/ui/editor/period/RepeatSettingPanel.h"
#include "app/ui/editor/period/TimePickerPanel.h"
#include "app/ui/gallery/GalleryKit.h"
#include "app/ui/gallery/GalleryPage.h"
#include "calendar/EventData.h"
#include "calendar/Period.h"
#include "engine/render/TextLabel.h"
#include "localization/LocalizeManager.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"

#include <fmt/format.h>
#include <memory>
#include <string>

namespace Talvorn::App::Gallery {

namespace {

using Marrowgate::Data::Date;
using Marrowgate::Data::EventData;
using Marrowgate::Data::Period;
namespace Editor = Marrowgate::EventEditor;

// What the panels of the page edit: one event for the period and repeat panels, a time and a date.
struct Sample {
    // Edited through the panels themselves: their callbacks carry no value, and the readouts are
    // built again from this event.
    EventData event;
    std::string time = "22:00";
    Date date{2026, 3, 14};
};

// Hours are not padded but minutes are, so five past nine reads 9:05. The year is left out, and an
// all-day event still prints its times before the suffix.
std::string Describe(const EventData& event) {
    const Period& p = event.period();
    return fmt::format("{}/{} {}:{:02} – {}/{} {}:{:02}{}", p.startMonth, p.startDay, p.startHour,
                       p.startMinutes, p.endMonth, p.endDay, p.endHour, p.endMinutes,
                       p.wholeday ? " (all day)" : "");
}

Engine::TextLabel& Readout(Engine::ScreenObject& parent, std::string name, const Engine::TopLeftRect& rect,
                           std::string_view text) {
    auto& label = Ui::Build(parent).AddLabel(std::move(name), rect, text, Ui::TextStyle::RowSubtitle);
    label.SetColor(Ui::Theme::TextSecondary);
    label.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    // The width is fixed while the text varies, above all for the repeat rule, so a long one is
    // cut with an ellipsis.
    label.SetEllipsis(true);
    return label;
}

} // namespace

void BuildEditorPanelsPage(Engine::ScreenObject& content) {
    // Shared by the click handlers and the callbacks they give to the panels, so it lives on after
    // this function returns.
    auto sample = std::make_shared<Sample>();
    sample->event.SetupDate(Period(2026, 3, 9, 22, 0, 23, 30));
    auto build = Ui::Build(content);
    PageColumn column(content);
    const float half = ColumnWidth(2);

    const Engine::TopLeftRect period =
        column.Entry("PeriodSettingPanel", "PeriodSettingPanel", kTouch * 2 + 20);
    // Takes the last 60 of the entry's height of kTouch * 2 + 20. The buttons fill the first
    // kTouch, which leaves kTouch - 40 between them and this text.
    auto& periodValue =
        Readout(content, "PeriodValue", {period.x, period.y + kTouch * 2 + 20 - 60, kWidth, 60},
                Describe(sample->event));
    auto& openPeriod =
        build.AddButton("OpenPeriodPanel", {ColumnX(0, 2), period.y, half, kTouch}, "Dates and times");
    openPeriod.onClick = [sample, &periodValue] {
        Editor::PeriodSettingPanel::Show(
            sample->event, [sample, &periodValue] { periodValue.SetText(Describe(sample->event)); }, false);
    };
    auto& openTimes =
        build.AddButton("OpenTimesOnlyPanel", {ColumnX(1, 2), period.y, half, kTouch}, "Times only");
    // Differs from the button beside it only in the last argument, which asks for the times-only
    // form; both refresh the same readout.
    openTimes.onClick = [sample, &periodValue] {
        Editor::PeriodSettingPanel::Show(
            sample->event, [sample, &periodValue] { periodValue.SetText(Describe(sample->event)); }, true);
    };

    const Engine::TopLeftRect repeat = column.Entry("RepeatSettingPanel", "RepeatSettingPanel", kTouch + 80);
    // The sample has no repeat rule yet, so the first text is the one for a null rule.
    auto& repeatValue =
        Readout(content, "RepeatValue", {repeat.x, repeat.y + kTouch + 20, kWidth, 60},
                Marrowgate::Localization::LocalizeManager::GetLocalizedStringOfRecurrenceRule(nullptr));
    auto& openRepeat = build.AddButton("OpenRepeatPanel", {repeat.x, repeat.y, half, kTouch}, "Repeat");
    openRepeat.onClick = [sample, &repeatValue] {
        Editor::RepeatSettingPanel::Show(sample->event, [sample, &repeatValue] {
            using Marrowgate::Localization::LocalizeManager;
            // After an edit the text has two parts, the rule and the end of the repeat, both read
            // afresh from the event.
            repeatValue.SetText(
                LocalizeManager::GetLocalizedStringOfRecurrenceRule(sample->event.recurrenceRule()) + " · " +
                LocalizeManager::GetLocalizedRepeatEnd(sample->event));
        });
    };

    const Engine::TopLeftRect time = column.Entry("TimePickerPanel", "TimePickerPanel", kTouch);
    auto& timeValue = Readout(content, "TimeValue", {ColumnX(1, 2), time.y, half, kTouch}, sample->time);
    auto& openTime = build.AddButton("OpenTimePicker", {time.x, time.y, half, kTouch}, "Time");
    openTime.onClick = [sample, &timeValue] {
        Editor::TimePickerPanel::Show(
            sample->time,
            [sample, &timeValue](std::string text) {
                // Stored before it is shown, so the readout and the next opening of the picker use
                // the same text.
                sample->time = std::move(text);
                timeValue.SetText(sample->time);
            },
            "Night premium from");
    };

    const Engine::TopLeftRect date =
        column.Entry("SelectDateByCalendarPanel", "SelectDateByCalendarPanel", kTouch);
    // Written out by hand and has to match the date that Sample starts with.
    auto& dateValue = Readout(content, "DateValue", {ColumnX(1, 2), date.y, half, kTouch}, "2026/3/14");
    auto& openDate = build.AddButton("OpenDatePicker", {date.x, date.y, half, kTouch}, "Cut-off day");
    openDate.onClick = [sample, &dateValue] {
        // Made anew at each tap. The 15th serves both as the limit for disabling later days and as
        // the day that carries the payday label.
        Editor::SelectDateByCalendarPanel::Option option;
        option.disableAfter = Date(2026, 3, 15);
        option.AddLabel(Date(2026, 3, 15), Editor::NamePlate::PAYDAY);
        Editor::SelectDateByCalendarPanel::Show(
            "Before the payday", sample->date,
            [sample, &dateValue](Date picked) {
                // An unset date is stored like any other and becomes the starting date of the next
                // opening; only the readout treats it apart, with a dash.
                sample->date = picked;
                dateValue.SetText(picked.isNotSet()
                                      ? "—"
                                      : fmt::format("{}/{}/{}", picked.year(), picked.month(), picked.day()));
            },
            option);
    };
}

} // namespace Talvorn::App::Gallery
