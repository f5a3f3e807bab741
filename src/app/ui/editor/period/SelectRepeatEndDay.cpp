/*
 * Edits the end of an event's repetition while the sheet is open and reports the calendar's
 * selection when it closes. Open relies on the children that Awake made and ties them to the
 * event. From then on the calendar and the check box write straight into the event's rule, so
 * closing has nothing left to save. Each change replaces the rule with an altered copy, and
 * ShowCheck then brings the box and its label in line.
 */
#include "app/ui/editor/period/SelectRepeatEndDay.h"

#include "app/ui/editor/datepicker/EditorPanelLayer.h"
#include "app/ui/editor/datepicker/SelectFieldCalendar.h"
#include "calendar/Date.h"
#include "color/SystemColors.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/ColorConversion.h"
#include "ui/LocalizedLabel.h"
#include "ui/Theme.h"
#include "ui/controls/CheckBox.h"

#include <algorithm>

namespace Marrowgate::EventEditor {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

namespace {
constexpr float kMargin = Theme::PanelMargin;
constexpr float kWidth = 1080.0f - 2 * kMargin;
constexpr float kCheckRowHeight = 120.0f;
} // namespace

// Each row's top is built on the one above, so a change to one height moves the rows below it and
// the sheet's own height.
void SelectRepeatEndDay::Awake() {
    const float calendarTop = kMargin / 2;
    const float checkTop = calendarTop + SelectFieldCalendar::Height() + 10.0f;
    const float buttonTop = checkTop + kCheckRowHeight + kMargin / 2;
    const float sheetHeight = buttonTop + Theme::BottomBarButtonHeight + kMargin;
    Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    Layout().pivot = {0.5f, 0.0f};
    // Reaches one corner radius below the bottom edge, which keeps the lower rounded corners out
    // of sight.
    Layout().offsetMin = {0.0f, -Theme::CardRadius};
    Layout().offsetMax = {0.0f, sheetHeight};
    Engine::Image& sheet = AddSheet();
    auto build = Talvorn::Ui::Build(sheet);
    m_Calendar = &build.Add<SelectFieldCalendar>(
        "SelectFieldCalendar", {kMargin, calendarTop, kWidth, SelectFieldCalendar::Height()});
    m_Calendar->Build(kWidth);
    m_Calendar->m_OnSelectedDateNumber = [this](DateTime date) { OnSelectDate(date); };

    // The whole row flips the box, not only the box itself.
    auto& row = build.Add<Talvorn::Ui::Button>("NoEndDay", {kMargin, checkTop, kWidth, kCheckRowHeight});
    row.SetBackgroundColor(Engine::Color::Clear());
    // Reads m_CheckBox at the tap, so it can be set here before the box exists.
    row.onClick = [this] { SetNoEnd(!m_CheckBox->IsChecked()); };
    auto inRow = Talvorn::Ui::Build(row);
    m_CheckBox =
        &inRow.Add<Talvorn::Ui::CheckBox>("CheckBox", {24.0f, (kCheckRowHeight - Theme::CheckBoxSize) / 2,
                                                       Theme::CheckBoxSize, Theme::CheckBoxSize});
    m_CheckBox->onValueChanged.AddListener([this](bool on) { SetNoEnd(on); });
    m_CheckLabel = &inRow.AddLocalizedLabel(
        "Label", {48.0f + Theme::CheckBoxSize, 0.0f, kWidth - 72.0f - Theme::CheckBoxSize, kCheckRowHeight},
        "NO_END_DATE", Talvorn::Ui::TextStyle::RowTitle);
    m_CheckLabel->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    m_CheckLabel->SetRaycastTarget(false);
    build.Add<Engine::ScreenObject>(kBottomBarParentName,
                                    {kMargin, buttonTop, kWidth, Theme::BottomBarButtonHeight});
}

SelectRepeatEndDay* SelectRepeatEndDay::Show(Data::EventData& event,
                                             std::function<void(bool, DateTime)> onEnd) {
    auto& panel = EditorPanelLayer::Add<SelectRepeatEndDay>("SelectRepeatEndDay");
    panel.Open(event, std::move(onEnd));
    return &panel;
}

void SelectRepeatEndDay::Open(Data::EventData& event, std::function<void(bool, DateTime)> onEnd) {
    // Held as a plain pointer: the event must outlive the panel's use of it.
    m_Event = &event;
    m_OnEnd = std::move(onEnd);
    const Data::RecurrenceRule* rule = event.recurrenceRule();
    const DateTime start = event.period().startDateTimeByDay();
    int year = 0;
    int month = 0;
    int day = 0;
    // Without a readable end date the calendar opens on the later of today and the event's start:
    // on 10 May, an event starting on 3 July opens July.
    if (rule == nullptr || !rule->hasEndDate() || !rule->GetEndDate(year, month, day)) {
        const DateTime shown = std::max(DateTime(Data::Date::CreateToday().CreateDateTime()), start);
        year = shown.Year();
        month = shown.Month();
    }
    m_Calendar->SetupForReccurrence(year, month, event);
    if (!event.period().IsStartNull()) {
        m_Calendar->SetCantTouchBefore(start);
    }
    // A rule limited by a number of occurrences does end, so the box is off for it even without an
    // end date.
    ShowCheck(rule == nullptr || (!rule->hasEndDate() && !rule->hasOccurrenceCount()));
    ShowCommonUI();
}

void SelectRepeatEndDay::ShowCheck(bool noEnd) {
    m_CheckBox->Setup(noEnd);
    const Data::SystemColors colors;
    m_CheckLabel->SetColor(
        Talvorn::Ui::ToEngineColor(colors.GetColor(noEnd ? Data::ColorName::BLACK : Data::ColorName::GREY)));
}

void SelectRepeatEndDay::OnSelectDate(DateTime date) {
    if (const Data::RecurrenceRule* rule = m_Event->recurrenceRule()) {
        Data::RecurrenceRule changed = *rule;
        changed.SetRecurrenceEnd(Data::RecurrenceEnd::FromLastDay(date.Year(), date.Month(), date.Day()));
        m_Event->SetRecurrenceRule(changed);
    }
    ShowCheck(false);
}

// Turning the box on takes the end out of the rule and the selection out of the calendar. Turning
// it off changes only the look: an end enters the rule through a picked day.
void SelectRepeatEndDay::SetNoEnd(bool noEnd) {
    if (noEnd) {
        if (const Data::RecurrenceRule* rule = m_Event->recurrenceRule()) {
            Data::RecurrenceRule changed = *rule;
            changed.SetRecurrenceEnd(Data::RecurrenceEnd());
            m_Event->SetRecurrenceRule(changed);
        }
        m_Calendar->DeselectAllDateNumbers();
    }
    ShowCheck(noEnd);
}

void SelectRepeatEndDay::Close() {
    if (IsHiding()) {
        return;
    }
    // Read the selection before hiding; the callback comes last.
    const bool selected = m_Calendar->isSelectedDay();
    const DateTime date = m_Calendar->selectedDateTime();
    Hide();
    // Moving the callback to a local and clearing the member makes it run at most once per Open.
    if (auto onEnd = std::move(m_OnEnd)) {
        m_OnEnd = nullptr;
        onEnd(selected, date);
    }
}

bool SelectRepeatEndDay::OnKeyDown(const Engine::KeyEvent& key) {
    if (IsHiding()) {
        return false;
    }
    if (key.key == Engine::Key::Return) {
        Close();
        return true;
    }
    return ModalViewBase::OnKeyDown(key);
}

} // namespace Marrowgate::EventEditor
