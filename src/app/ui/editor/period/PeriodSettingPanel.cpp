/*
 * Edits an event's period in place through four rows and one shared tool area that holds a guide
 * text, a calendar or time wheels. Awake creates the children, and Open must follow, since it
 * supplies the event that the other methods read through m_Event. Selecting a row sets
 * m_SelectedType, which decides the tool shown and the end of the period that a pick or typed time
 * changes. Edits go straight into the event, and RefreshItems then copies the period back into the
 * rows. The event is held by pointer, so it must outlive the panel's use of it; Close checks the
 * period and runs the end callback.
 */
#include "app/ui/editor/period/PeriodSettingPanel.h"

#include "app/ui/editor/datepicker/EditorPanelLayer.h"
#include "app/ui/editor/datepicker/SelectFieldCalendar.h"
#include "app/ui/editor/period/PickerIntervalButton.h"
#include "app/ui/editor/period/TimeWheels.h"
#include "data/Database.h"
#include "data/dialog/DataPattern.h"
#include "data/dialog/DialogWrapper.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "platform/TextSource.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/LocalizedLabel.h"
#include "ui/Theme.h"
#include "ui/controls/ToggleSwitch.h"

#include <stdexcept>

namespace Marrowgate::EventEditor {

namespace Engine = Talvorn::Engine;
using Talvorn::Platform::DateTime;
using Talvorn::Ui::Theme;

namespace {

constexpr float kMargin = Theme::PanelMargin;
constexpr float kWidth = 1080.0f - 2 * kMargin;
constexpr float kGap = 20.0f;
constexpr float kDateWidth = 580.0f;
constexpr float kWholeDayHeight = 120.0f;
constexpr float kWheelHeight = 5 * Theme::PickerRowHeight;

// Maps StartDate to EndTimes (1 to 4) onto array places 0 to 3. Null would wrap round to a huge
// index, so Item rejects it before coming here.
std::size_t Slot(PeriodSettingItem::Type type) {
    return static_cast<std::size_t>(type) - 1;
}

std::string Text(std::string_view key) {
    return Talvorn::Platform::TextSource::GetLocalizedString(key);
}

// Room for the tallest tool the form can show, so the sheet keeps its height when the selection
// changes. The times-only form has no date rows and so needs no space for the calendar.
float ToolHeight(bool timesOnly) {
    const float wheels = kWheelHeight + kGap + Theme::EditorWheelButtonHeight;
    return timesOnly ? wheels : std::max(wheels, SelectFieldCalendar::Height());
}

} // namespace

void PeriodSettingPanel::Awake() {
    Engine::Image& sheet = AddSheet();
    auto build = Talvorn::Ui::Build(sheet);
    // The tops given as 0 here and below are provisional; Arrange sets the real positions when the
    // panel opens.
    m_WholeDayRow = &build.Add<Engine::ScreenObject>("WholeDay", {kMargin, 0.0f, kWidth, kWholeDayHeight});
    auto row = Talvorn::Ui::Build(*m_WholeDayRow);
    row.AddLocalizedLabel("Title", {0.0f, 0.0f, kWidth - Theme::ToggleSwitchWidth, kWholeDayHeight},
                          "WHOLEDAY", Talvorn::Ui::TextStyle::RowTitle)
        .SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    m_WholeDaySwitch = &row.Add<Talvorn::Ui::ToggleSwitch>(
        "WholeDaySwitch",
        {kWidth - Theme::ToggleSwitchWidth, (kWholeDayHeight - Theme::ToggleSwitchHeight) / 2,
         Theme::ToggleSwitchWidth, Theme::ToggleSwitchHeight});
    m_WholeDaySwitch->onValueChanged.AddListener([this](bool on) { OnWholeDayChanged(on); });

    m_StartCaption =
        &build.AddLocalizedLabel("StartCaption", {kMargin, 0.0f, kWidth, Theme::EditorCaptionHeight}, "START",
                                 Talvorn::Ui::TextStyle::SectionHead);
    m_EndCaption = &build.AddLocalizedLabel("EndCaption", {kMargin, 0.0f, kWidth, Theme::EditorCaptionHeight},
                                            "END", Talvorn::Ui::TextStyle::SectionHead);
    for (const Type type : {Type::StartDate, Type::StartTimes, Type::EndDate, Type::EndTimes}) {
        // In the order of Slot, which indexes both this array and m_Items.
        static constexpr const char* kNames[] = {"StartDate", "StartTimes", "EndDate", "EndTimes"};
        auto& item =
            build.Add<PeriodSettingItem>(kNames[Slot(type)], {0.0f, 0.0f, 100.0f, Theme::PeriodRowHeight});
        item.SetType(type);
        // The type is captured by value, because the loop variable is gone by the time the row is
        // tapped.
        item.onClick = [this, type] { SelectItem(type); };
        m_Items[Slot(type)] = &item;
    }

    m_Guide = &build.AddLabel("Guide", {kMargin, 0.0f, kWidth, Theme::EditorGuideHeight},
                              Text("GUIDE_MSG_SELECT_PERIOD_ITEM"), Talvorn::Ui::TextStyle::RowSubtitle);
    m_Guide->SetWrap(true);
    m_Guide->SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
    m_Guide->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    m_Guide->SetColor(Theme::TextSecondary);

    m_Calendar = &build.Add<SelectFieldCalendar>("SelectFieldCalendar",
                                                 {kMargin, 0.0f, kWidth, SelectFieldCalendar::Height()});
    m_Calendar->Build(kWidth);
    m_Calendar->m_OnSelectedDateNumber = [this](DateTime date) { OnSelectDate(date); };

    const float wheelWidth = kWidth * 2 / 3;
    m_Wheels = &build.Add<TimeWheels>("TimeWheels",
                                      {kMargin + (kWidth - wheelWidth) / 2, 0.0f, wheelWidth, kWheelHeight});
    m_Wheels->Build(wheelWidth, kWheelHeight);
    m_Wheels->onHourPicked = [this](int hour) { OnPickHour(hour); };
    m_Wheels->onMinutesPicked = [this](int minutes) { OnPickMinutes(minutes); };
    const Engine::TopLeftRect button{0.0f, 0.0f, Theme::EditorWheelButtonWidth,
                                     Theme::EditorWheelButtonHeight};
    m_Minutes00 = &build.AddButton("Minutes00", button, ":00");
    // The button turns the wheel rather than writing to the event; wheel picks reach the event
    // through OnPickMinutes.
    m_Minutes00->onClick = [this] { m_Wheels->TurnMinutesTo(0); };
    m_Minutes30 = &build.AddButton("Minutes30", button, ":30");
    m_Minutes30->onClick = [this] { m_Wheels->TurnMinutesTo(30); };
    m_IntervalButton = &build.Add<PickerIntervalButton>(PickerIntervalButton::kName, button);
    m_IntervalButton->onChanged = [this](bool intervalIs5) { OnIntervalChanged(intervalIs5); };
    for (Talvorn::Ui::Button* wheelButton : {m_Minutes00, m_Minutes30}) {
        wheelButton->SetCornerRadius(Theme::EditorRowRadius);
        wheelButton->SetBackgroundColor(Theme::GroupedBackground);
        wheelButton->SetContentColor(Theme::Accent);
    }
    m_BottomBar = &build.Add<Engine::ScreenObject>(kBottomBarParentName,
                                                   {kMargin, 0.0f, kWidth, Theme::BottomBarButtonHeight});
}

// Places everything from the top down with a running y, then sizes the sheet to the total. It runs
// again when the whole-day switch changes, since that hides the time rows and widens the date
// rows. The height stays the same then, as a row takes up the same space either way.
void PeriodSettingPanel::Arrange(bool timesOnly) {
    // Top to bottom; the times-only form has no whole-day row and its time rows take the full width.
    float y = kMargin / 2;
    m_WholeDayRow->SetActive(!timesOnly);
    if (!timesOnly) {
        m_WholeDayRow->Layout().PlaceTopLeft(kMargin, y, kWidth, kWholeDayHeight);
        y += kWholeDayHeight;
    }
    // The times-only form shows its time rows even for an event that is marked as whole-day.
    const bool wholeday = !timesOnly && m_Event->wholeday();
    for (const bool start : {true, false}) {
        Engine::TextLabel& caption = start ? *m_StartCaption : *m_EndCaption;
        caption.Layout().PlaceTopLeft(kMargin, y, kWidth, Theme::EditorCaptionHeight);
        y += Theme::EditorCaptionHeight;
        PeriodSettingItem& date = Item(start ? Type::StartDate : Type::EndDate);
        PeriodSettingItem& time = Item(start ? Type::StartTimes : Type::EndTimes);
        date.SetActive(!timesOnly);
        time.SetActive(!wholeday);
        if (timesOnly) {
            time.Layout().PlaceTopLeft(kMargin, y, kWidth, Theme::PeriodRowHeight);
        } else {
            date.Layout().PlaceTopLeft(kMargin, y, wholeday ? kWidth : kDateWidth, Theme::PeriodRowHeight);
            // The time takes what the date and the gap leave: kWidth less 580 and 20.
            time.Layout().PlaceTopLeft(kMargin + kDateWidth + kGap, y, kWidth - kDateWidth - kGap,
                                       Theme::PeriodRowHeight);
        }
        y += Theme::PeriodRowHeight + kGap;
    }
    const float toolTop = y;
    const float toolHeight = ToolHeight(timesOnly);
    // Centred in the tool area, while the calendar and the wheels start at its top.
    m_Guide->Layout().PlaceTopLeft(kMargin, toolTop + (toolHeight - Theme::EditorGuideHeight) / 2, kWidth,
                                   Theme::EditorGuideHeight);
    m_Calendar->Layout().PlaceTopLeft(kMargin, toolTop, kWidth, SelectFieldCalendar::Height());
    const float wheelWidth = kWidth * 2 / 3;
    m_Wheels->Layout().PlaceTopLeft(kMargin + (kWidth - wheelWidth) / 2, toolTop, wheelWidth, kWheelHeight);
    const float buttonsTop = toolTop + kWheelHeight + kGap;
    // Three buttons have two gaps between them; half of the remaining width goes to the left of
    // the first.
    const float buttonsWidth = 3 * Theme::EditorWheelButtonWidth + 2 * kGap;
    float x = kMargin + (kWidth - buttonsWidth) / 2;
    for (Engine::ScreenObject* button :
         {static_cast<Engine::ScreenObject*>(m_Minutes00), static_cast<Engine::ScreenObject*>(m_Minutes30),
          static_cast<Engine::ScreenObject*>(m_IntervalButton)}) {
        button->Layout().PlaceTopLeft(x, buttonsTop, Theme::EditorWheelButtonWidth,
                                      Theme::EditorWheelButtonHeight);
        x += Theme::EditorWheelButtonWidth + kGap;
    }
    // Continues below the reserved tool area rather than below the visible tool, so the bottom bar
    // does not move between selections.
    y = toolTop + toolHeight + kMargin;
    m_BottomBar->Layout().PlaceTopLeft(kMargin, y, kWidth, Theme::BottomBarButtonHeight);
    const float sheetHeight = y + Theme::BottomBarButtonHeight + kMargin;
    // Hanging from the bottom edge, full width, its bottom corners below the screen.
    Engine::LayoutRect& layout = Layout();
    layout.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    layout.pivot = {0.5f, 0.0f};
    layout.offsetMin = {0.0f, -Theme::CardRadius};
    layout.offsetMax = {0.0f, sheetHeight};
}

PeriodSettingPanel* PeriodSettingPanel::Show(Data::EventData& event, std::function<void()> onEnd,
                                             bool timesOnly) {
    auto& panel = EditorPanelLayer::Add<PeriodSettingPanel>("PeriodSettingPanel");
    panel.Open(event, std::move(onEnd), timesOnly);
    return &panel;
}

// Stores the state first, because Arrange, RefreshItems and ShowTool all read it. No row is
// selected at the start, so the period form shows the guide and the times-only form leaves its
// tool area empty.
void PeriodSettingPanel::Open(Data::EventData& event, std::function<void()> onEnd, bool timesOnly) {
    m_Event = &event;
    m_OnEnd = std::move(onEnd);
    m_TimesOnly = timesOnly;
    // Five-minute steps are the fallback while the store is not loaded.
    m_MinutesIntervalIs5 =
        Data::Database::IsLoaded() ? Data::Database::applicationSetting().minutesIntervalIs5() : true;
    m_Wheels->SetMinutesStep(m_MinutesIntervalIs5 ? 5 : 1);
    m_IntervalButton->Setup(m_MinutesIntervalIs5);
    m_WholeDaySwitch->Setup(!timesOnly && event.wholeday());
    m_SelectedType = Type::Null;
    Arrange(timesOnly);
    RefreshItems();
    ShowTool();
    ShowCommonUI();
}

PeriodSettingItem& PeriodSettingPanel::Item(Type type) const {
    if (type == Type::Null) {
        throw std::invalid_argument("PeriodSettingPanel::Item: no row of type Null");
    }
    return *m_Items[Slot(type)];
}

// Rewrites all four rows, hidden ones included, so a change to one end that also moves the other
// is shown. SelectItem later reads the numbers back from the rows, so an edit to the event has to
// be followed by this call.
void PeriodSettingPanel::RefreshItems() {
    const Data::Period& period = m_Event->period();
    Item(Type::StartDate).SetDate(period.startYear, period.startMonth, period.startDay);
    Item(Type::StartTimes).SetTime(period.startHour, period.startMinutes);
    Item(Type::EndDate).SetDate(period.endYear, period.endMonth, period.endDay);
    Item(Type::EndTimes).SetTime(period.endHour, period.endMinutes);
    for (PeriodSettingItem* item : m_Items) {
        item->SetSelected(item->type() == m_SelectedType);
    }
}

void PeriodSettingPanel::ShowTool() {
    const bool date = m_SelectedType == Type::StartDate || m_SelectedType == Type::EndDate;
    const bool time = IsTimeSelected();
    // The guide, the calendar and the wheels exclude one another, since they share the same space.
    m_Guide->SetActive(m_SelectedType == Type::Null && !m_TimesOnly);
    m_Calendar->SetActive(date);
    m_Wheels->SetActive(time);
    m_Minutes00->SetActive(time);
    m_Minutes30->SetActive(time);
    m_IntervalButton->SetActive(time);
}

void PeriodSettingPanel::SelectItem(Type type) {
    // Tapping the selected row again changes nothing and keeps a time that is half typed.
    if (type == m_SelectedType) {
        return;
    }
    m_SelectedType = type;
    // Digits typed for the previous row must not run on into the new one.
    m_Typed.Clear();
    RefreshItems();
    ShowTool();
    if (type == Type::Null) {
        return;
    }
    const Data::Period& period = m_Event->period();
    PeriodSettingItem& item = Item(type);
    if (item.IsDateRow()) {
        // Clamped: an event whose text could not be read still opens the calendar somewhere.
        const DateTime day = DateTime::FromFieldsClamped(item.m_Year, item.m_Month, item.m_Day);
        m_Calendar->Setup(day.Year(), day.Month());
        m_Calendar->SelectDateNumber(day);
        // The other end of the period, for orientation.
        if (type == Type::EndDate) {
            m_Calendar->AddNamePlate(period.startYear, period.startMonth, period.startDay, NamePlate::START);
        } else {
            m_Calendar->AddNamePlate(period.endYear, period.endMonth, period.endDay, NamePlate::END);
        }
        return;
    }
    // Shown, not picked: the event keeps its minutes even where the wheel has no row for them.
    m_Wheels->ShowTime(item.m_Hour, item.m_Minutes);
}

// Writes the day to the selected end without judging the resulting period; that check waits until
// Close. With a period from the 3rd to the 7th, picking the 5th as the start gives the 5th to the
// 5th, and the end can then be chosen anew.
void PeriodSettingPanel::OnSelectDate(DateTime date) {
    if (m_SelectedType == Type::EndDate) {
        m_Event->ChangeEndDate(date.Year(), date.Month(), date.Day());
    } else if (m_SelectedType == Type::StartDate) {
        // A new start makes a one-day period on that day, with the same times.
        m_Event->ChangeStartDate(date.Year(), date.Month(), date.Day());
        m_Event->ChangeEndDate(date.Year(), date.Month(), date.Day());
        // The END plate marks the old end day, which no longer holds.
        m_Calendar->ClearNamePlates();
    }
    RefreshItems();
}

void PeriodSettingPanel::OnPickHour(int hour) {
    if (m_SelectedType == Type::StartTimes) {
        m_Event->ChangeStartHour(hour);
    } else if (m_SelectedType == Type::EndTimes) {
        m_Event->ChangeEndHour(hour);
    }
    // A pick on the wheel replaces whatever was being typed, so the next digit starts a new time.
    m_Typed.Clear();
    RefreshItems();
}

void PeriodSettingPanel::OnPickMinutes(int minutes) {
    // A negative value from the wheel counts as 0, so -1 is stored as minute 0.
    const int value = std::max(0, minutes);
    if (m_SelectedType == Type::StartTimes) {
        m_Event->ChangeStartMinutes(value);
    } else if (m_SelectedType == Type::EndTimes) {
        m_Event->ChangeEndMinutes(value);
    }
    m_Typed.Clear();
    RefreshItems();
}

void PeriodSettingPanel::OnWholeDayChanged(bool wholeday) {
    m_Event->SetWholeday(wholeday);
    // Reminder offsets count from midnight for a whole day and from the start otherwise.
    m_Event->SetAlarms({});
    if (!wholeday) {
        m_Event->ChangeTimesNear();
    } else if (IsTimeSelected()) {
        m_SelectedType = Type::Null;
        m_Typed.Clear();
    }
    Arrange(m_TimesOnly);
    RefreshItems();
    ShowTool();
}

void PeriodSettingPanel::OnIntervalChanged(bool intervalIs5) {
    m_MinutesIntervalIs5 = intervalIs5;
    m_Wheels->SetMinutesStep(intervalIs5 ? 5 : 1);
    // Saved at once, so the next Open starts with the same step. Without a loaded store the choice
    // lasts for this panel alone.
    if (Data::Database::IsLoaded()) {
        Data::Database::applicationSetting().SetMinutesIntervalIs5(intervalIs5);
        Data::Database::Save(SaveData::eSaveFile::ApplicationSetting);
    }
}

// Returns true when the panel is closing or already was, and false when an invalid period keeps it
// open. The times-only form closes without the validity check.
bool PeriodSettingPanel::Close() {
    if (IsHiding()) {
        return true;
    }
    if (!m_TimesOnly && !m_Event->period().IsValid()) {
        Dialog::DataPattern pattern;
        pattern.buttonNum = 1;
        pattern.titleKey = "CANT_CHANGE_SETTING";
        pattern.title = Text("CANT_CHANGE_SETTING");
        pattern.message = Text("START_MUST_BE_AFTER_END");
        pattern.okTitle = Text("OK");
        // Without a dialog wrapper no message appears, but the panel still stays open.
        if (auto dialogs = Dialog::DialogWrapper::Current()) {
            dialogs->ShowDialogCore(std::move(pattern));
        }
        return false;
    }
    Hide();
    // Moved into a local so the function stays alive while it runs, even if the call changes the
    // panel. A moved-from std::function has an unspecified value, so the member is cleared
    // explicitly and a later Close has nothing left to run.
    if (auto onEnd = std::move(m_OnEnd)) {
        m_OnEnd = nullptr;
        onEnd();
    }
    return true;
}

void PeriodSettingPanel::SelectNextItem() {
    std::vector<Type> order;
    for (const Type type : {Type::StartDate, Type::StartTimes, Type::EndDate, Type::EndTimes}) {
        // Hidden rows are skipped: a whole-day event steps between the two dates, and the
        // times-only form between the two times.
        if (Item(type).ActiveSelf()) {
            order.push_back(type);
        }
    }
    if (order.empty()) {
        return;
    }
    std::size_t next = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == m_SelectedType) {
            // Wraps after the last row: with four rows, EndTimes at position 3 gives (3 + 1) % 4 =
            // 0, the start date. With nothing selected, next stays 0 and the first visible row is
            // taken.
            next = (i + 1) % order.size();
        }
    }
    SelectItem(order[next]);
}

bool PeriodSettingPanel::OnKeyDown(const Engine::KeyEvent& key) {
    if (IsHiding()) {
        return false;
    }
    if (key.key == Engine::Key::Return) {
        // The key counts as handled even if Close refuses, because the panel has then already
        // reacted to it.
        Close();
        return true;
    }
    if (key.key == Engine::Key::Tab) {
        SelectNextItem();
        return true;
    }
    // The selection is tested first, so digits reach m_Typed only while a time row is selected.
    if (IsTimeSelected() && m_Typed.OnKey(key)) {
        // A key can be accepted before a time can be read from the digits; it is consumed then,
        // but the event, wheels and rows stay as they are.
        if (const auto time = m_Typed.Value()) {
            if (m_SelectedType == Type::StartTimes) {
                m_Event->ChangeStartHour(time->hour);
                m_Event->ChangeStartMinutes(time->minutes);
            } else {
                m_Event->ChangeEndHour(time->hour);
                m_Event->ChangeEndMinutes(time->minutes);
            }
            // The wheels follow the typed time, so both ways of entry show the same value.
            m_Wheels->ShowTime(time->hour, time->minutes);
            RefreshItems();
        }
        return true;
    }
    return ModalViewBase::OnKeyDown(key);
}

} // namespace Marrowgate::EventEditor
