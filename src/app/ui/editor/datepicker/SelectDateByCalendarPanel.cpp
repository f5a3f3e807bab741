/*
 * Lets the user pick one day on a calendar in a bottom sheet and reports it through a callback.
 * Both Show overloads add the panel through EditorPanelLayer and pass their arguments to Open,
 * which fills the guide text and the calendar. Close reports the selected day, Cancel the date the
 * panel opened with, and both end in Finish.
 */
#include "app/ui/editor/datepicker/SelectDateByCalendarPanel.h"

#include "app/ui/editor/datepicker/EditorPanelLayer.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

namespace Marrowgate::EventEditor {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

namespace {
constexpr float kMargin = Theme::PanelMargin;
constexpr float kWidth = 1080.0f - 2 * kMargin;
} // namespace

void SelectDateByCalendarPanel::Awake() {
    const float calendarTop = kMargin + Theme::EditorGuideHeight;
    // With a margin of 40, a guide 100 high, a calendar of 900 and a button of 120, the calendar
    // starts at 140, the button at 1060, and the sheet is 1220 high. The guide starts half a
    // margin down and so ends half a margin above the calendar.
    const float buttonTop = calendarTop + SelectFieldCalendar::Height() + kMargin / 2;
    const float sheetHeight = buttonTop + Theme::BottomBarButtonHeight + kMargin;
    Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    Layout().pivot = {0.5f, 0.0f};
    Layout().offsetMin = {0.0f, -Theme::CardRadius};
    Layout().offsetMax = {0.0f, sheetHeight};
    Engine::Image& sheet = AddSheet();
    auto build = Talvorn::Ui::Build(sheet);
    m_Guide = &build.AddLabel("Guide", {kMargin, kMargin / 2, kWidth, Theme::EditorGuideHeight}, "",
                              Talvorn::Ui::TextStyle::RowSubtitle);
    m_Guide->SetWrap(true);
    m_Guide->SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
    m_Guide->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    m_Guide->SetColor(Theme::TextSecondary);
    m_Calendar = &build.Add<SelectFieldCalendar>(
        "SelectFieldCalendar", {kMargin, calendarTop, kWidth, SelectFieldCalendar::Height()});
    m_Calendar->Build(kWidth);
    build.Add<Engine::ScreenObject>(kBottomBarParentName,
                                    {kMargin, buttonTop, kWidth, Theme::BottomBarButtonHeight});
}

SelectDateByCalendarPanel* SelectDateByCalendarPanel::Show(const std::string& guide, int year, int month,
                                                           std::function<void(Data::Date)> onEnd,
                                                           Option option) {
    auto& panel = EditorPanelLayer::Add<SelectDateByCalendarPanel>("SelectDateByCalendarPanel");
    panel.Open(guide, year, month, std::nullopt, std::move(onEnd), option);
    return &panel;
}

SelectDateByCalendarPanel* SelectDateByCalendarPanel::Show(const std::string& guide, Data::Date selected,
                                                           std::function<void(Data::Date)> onEnd,
                                                           Option option) {
    auto& panel = EditorPanelLayer::Add<SelectDateByCalendarPanel>("SelectDateByCalendarPanel");
    // A date that is not set opens today's month with no day selected, so today is not reported
    // unless the user picks it.
    if (selected.isNotSet()) {
        const Data::Date today = Data::Date::CreateToday();
        panel.Open(guide, today.year(), today.month(), std::nullopt, std::move(onEnd), option);
    } else {
        panel.Open(guide, selected.year(), selected.month(), selected, std::move(onEnd), option);
    }
    return &panel;
}

void SelectDateByCalendarPanel::Open(const std::string& guide, int year, int month,
                                     std::optional<Data::Date> selected,
                                     std::function<void(Data::Date)> onEnd, const Option& option) {
    m_OnEnd = std::move(onEnd);
    m_Guide->SetText(guide);
    m_Calendar->Setup(year, month);
    if (selected) {
        // Kept for Cancel. Without a preselected date it keeps its initial value.
        m_Initial = *selected;
        m_Calendar->SelectDateNumber(selected->CreateDateTime());
    }
    // A limit that is present but not set counts as no limit.
    if (option.disableAfter && !option.disableAfter->isNotSet()) {
        m_Calendar->SetCantTouchAfter(option.disableAfter->CreateDateTime());
    }
    for (const auto& [date, plate] : option.labelInfos) {
        m_Calendar->AddNamePlate(date.year(), date.month(), date.day(), plate);
    }
    ShowCommonUI();
}

void SelectDateByCalendarPanel::Close() {
    if (IsHiding()) {
        return;
    }
    // With no day selected, the callback still runs and gets a default-constructed Date.
    Finish(m_Calendar->isSelectedDay() ? Data::Date(m_Calendar->selectedDateTime()) : Data::Date());
}

void SelectDateByCalendarPanel::Cancel() {
    if (IsHiding()) {
        return;
    }
    Finish(m_Initial);
}

void SelectDateByCalendarPanel::Finish(Data::Date date) {
    // Hiding comes before the callback, so a Close or Cancel made from inside it finds the panel
    // hiding and returns.
    Hide();
    if (auto onEnd = std::move(m_OnEnd)) {
        // A moved-from std::function may still hold something, so it is cleared explicitly to keep
        // the callback from running twice.
        m_OnEnd = nullptr;
        onEnd(date);
    }
}

bool SelectDateByCalendarPanel::OnKeyDown(const Engine::KeyEvent& key) {
    // A panel on its way out leaves keys unhandled. Otherwise Return confirms and the back keys
    // cancel before the base class sees them.
    if (IsHiding()) {
        return false;
    }
    if (key.key == Engine::Key::Return) {
        Close();
        return true;
    }
    if (key.IsBack()) {
        Cancel();
        return true;
    }
    return ModalViewBase::OnKeyDown(key);
}

} // namespace Marrowgate::EventEditor
