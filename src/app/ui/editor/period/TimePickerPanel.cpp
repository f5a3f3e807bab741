/*
 * Lets the user set a time by wheel or by keyboard and hands the result back as text. The hour and
 * minutes kept here are the truth; the wheels are only a view that may show a rounded minute. A
 * wheel coming to rest changes its own part alone, while typed digits set both parts and turn the
 * wheels silently. Both ways of closing meet in Finish, which hides the sheet before calling back.
 */
#include "app/ui/editor/period/TimePickerPanel.h"

#include "app/ui/editor/datepicker/EditorPanelLayer.h"
#include "app/ui/editor/period/TimeWheels.h"
#include "engine/Awaitables.h"
#include "engine/Step.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

#include <charconv>
#include <fmt/format.h>

namespace Marrowgate::EventEditor {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

namespace {
constexpr float kMargin = Theme::PanelMargin;
constexpr float kWidth = 1080.0f - 2 * kMargin;
constexpr float kWheelHeight = 5 * Theme::PickerRowHeight;
constexpr float kReadoutHeight = 90.0f;

// The whole part must be a number: "7a", an empty part or one too large for an int gives 0. A
// minus sign is accepted, so "-3" gives -3, which Open clamps to 0.
int PartValue(const std::string& part) {
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    return error == std::errc() && end == part.data() + part.size() ? value : 0;
}

} // namespace

// Checks only the shape, not the range: "7:30" gives 7 and 30, "25:99" passes as 25 and 99, and
// "7" or "1:2:3" gives nullopt.
std::optional<TypedTime::Time> TimePickerPanel::ParseTimeText(const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos || text.find(':', colon + 1) != std::string::npos) {
        return std::nullopt;
    }
    return TypedTime::Time{PartValue(text.substr(0, colon)), PartValue(text.substr(colon + 1))};
}

void TimePickerPanel::Awake() {
    const float readoutTop = kMargin / 2 + Theme::EditorGuideHeight;
    const float wheelTop = readoutTop + kReadoutHeight;
    const float buttonTop = wheelTop + kWheelHeight + kMargin / 2;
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
    m_Readout = &build.AddLabel("TimeText", {kMargin, readoutTop, kWidth, kReadoutHeight}, "",
                                Talvorn::Ui::TextStyle::RowTitle);
    m_Readout->SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
    m_Readout->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    m_Readout->SetColor(Theme::Accent);
    m_Readout->SetBold(true);
    m_Wheels =
        &build.Add<TimeWheels>("TimeWheels", {kMargin + kWidth / 6, wheelTop, kWidth * 2 / 3, kWheelHeight});
    m_Wheels->Build(kWidth * 2 / 3, kWheelHeight);
    m_Wheels->SetMinutesStep(5);
    // Leaves the minutes alone, so 22:07 with the hour wheel moved to 23 becomes 23:07. Clearing
    // the typed text makes the next digit start a new time.
    m_Wheels->onHourPicked = [this](int hour) {
        m_Hour = hour;
        m_Typed.Clear();
        ShowReadout();
    };
    m_Wheels->onMinutesPicked = [this](int minutes) {
        m_Minutes = minutes;
        m_Typed.Clear();
        ShowReadout();
    };
    build.Add<Engine::ScreenObject>(kBottomBarParentName,
                                    {kMargin, buttonTop, kWidth, Theme::BottomBarButtonHeight});
}

TimePickerPanel* TimePickerPanel::Show(const std::string& timeText, std::function<void(std::string)> onEnd,
                                       const std::string& guideMessage) {
    auto& panel = EditorPanelLayer::Add<TimePickerPanel>("TimePickerPanel");
    panel.Open(timeText, std::move(onEnd), guideMessage);
    return &panel;
}

void TimePickerPanel::Open(const std::string& timeText, std::function<void(std::string)> onEnd,
                           const std::string& guide) {
    m_OnEnd = std::move(onEnd);
    m_GivenText = timeText;
    m_Guide->SetText(guide);
    // Text that cannot be split leaves the hour and minutes at their initial 0:00.
    if (const auto time = ParseTimeText(timeText)) {
        m_Hour = std::clamp(time->hour, 0, 23);
        m_Minutes = std::clamp(time->minutes, 0, 59);
    }
    ShowReadout();
    ShowCommonUI();
    // The wheels are sized by this frame's layout pass; they turn after it.
    StartStep([this]() -> Engine::Step {
        co_await Engine::EndOfFrame{};
        // Takes the members after the wait, so a time typed in the meantime is the one shown.
        m_Wheels->ShowTime(m_Hour, m_Minutes);
    });
}

// Pads the hour for the caller, unlike the readout: five past seven is "07:05" here and "7:05" on
// the sheet.
std::string TimePickerPanel::TimeText() const {
    return fmt::format("{:02}:{:02}", m_Hour, m_Minutes);
}

void TimePickerPanel::ShowReadout() {
    m_Readout->SetText(fmt::format("{}:{:02}", m_Hour, m_Minutes));
}

void TimePickerPanel::Close() {
    if (!IsHiding()) {
        Finish(TimeText());
    }
}

void TimePickerPanel::Cancel() {
    if (!IsHiding()) {
        // Gives back the opening text untouched, even if it could not be parsed.
        Finish(m_GivenText);
    }
}

void TimePickerPanel::Finish(std::string text) {
    Hide();
    // Taken out of the member first, so the callback runs at most once per Open.
    if (auto onEnd = std::move(m_OnEnd)) {
        m_OnEnd = nullptr;
        onEnd(std::move(text));
    }
}

bool TimePickerPanel::OnKeyDown(const Engine::KeyEvent& key) {
    if (IsHiding()) {
        return false;
    }
    if (key.key == Engine::Key::Return) {
        Close();
        return true;
    }
    // Must come before the base class, which knows nothing of the given text to report.
    if (key.IsBack()) {
        Cancel();
        return true;
    }
    // A key the typed text takes is used up even when it yields no time; the time then stays as it
    // was.
    if (m_Typed.OnKey(key)) {
        if (const auto time = m_Typed.Value()) {
            m_Hour = time->hour;
            m_Minutes = time->minutes;
            // Turns the wheels without a report, which would otherwise clear the typed text and
            // round 22:07 to 22:05.
            m_Wheels->ShowTime(m_Hour, m_Minutes);
            ShowReadout();
        }
        return true;
    }
    return ModalViewBase::OnKeyDown(key);
}

} // namespace Marrowgate::EventEditor
