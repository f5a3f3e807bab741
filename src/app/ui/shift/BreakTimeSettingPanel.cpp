/*
 * Lets the user pick a break time on an hour wheel and a minute wheel, by touch, quick buttons or
 * keys, and reports it as text when the sheet closes. Setup parses the given time, sets the minute
 * step and turns the wheels through ShowTime, which also records the exact time in m_Kept. Value
 * compares the wheels with that record, so a time that falls between two rows survives if nothing
 * is moved. The minute step decides what a minute row means, so it has to be applied before rows
 * are computed.
 */
#include "app/ui/shift/BreakTimeSettingPanel.h"

#include "app/ui/editor/lists/PanelParent.h"
#include "base/Log.h"
#include "data/ApplicationSetting.h"
#include "data/Database.h"
#include "engine/Awaitables.h"
#include "engine/Step.h"
#include "engine/input/KeyEvent.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "localization/LocalizeManager.h"
#include "localization/TextFormat.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/LocalizedLabel.h"
#include "ui/Theme.h"
#include "ui/controls/SegmentedControl.h"
#include "ui/picker/PickerLabelItem.h"
#include "ui/picker/PickerView.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>
#include <utility>

namespace Marrowgate::ShiftSetting {

using Talvorn::Ui::Theme;

namespace {

constexpr float kWidth = 1080.0f;
// An odd number leaves one row in the middle for the selection band; the key ring below is placed
// kVisibleRows / 2 = 2 rows down.
constexpr int kVisibleRows = 5;
constexpr float kTop = Theme::PanelMargin / 2.0f;
// From here each position builds on the one above it, down to the sheet's height, so a changed
// size moves everything beneath it.
constexpr float kWheelTop = kTop + Theme::ChoiceListTitleHeight;
constexpr float kWheelHeight = kVisibleRows * Theme::PickerRowHeight;
constexpr float kControlsTop = kWheelTop + kWheelHeight + Theme::PanelMargin / 2.0f;
constexpr float kBarTop = kControlsTop + Theme::BreakQuickButtonHeight + Theme::PanelMargin;
constexpr float kSheetHeight = kBarTop + Theme::BottomBarButtonHeight + Theme::PanelMargin;
// The wheels lie on both sides of the centre at 540. With a gap of 60 and wheels 200 wide the
// hours would run from 310 to 510 and the minutes from 570.
constexpr float kHourX = kWidth / 2.0f - Theme::BreakWheelGap / 2.0f - Theme::BreakWheelWidth;
constexpr float kMinuteX = kWidth / 2.0f + Theme::BreakWheelGap / 2.0f;

// A row of a break wheel: the plain number of the row times the wheel's step ("0", "5" ... "55").
class StepNumberItem : public Talvorn::Ui::PickerLabelItem {
public:
    // The row keeps only the pointer, so the step must outlive it; both factories pass the address
    // of a static constant.
    explicit StepNumberItem(const int* step) : m_Step(step) {}
    void SetItemContents(Talvorn::Ui::PickerView& picker, int itemIndex) override {
        static_cast<void>(picker);
        SetText(fmt::format("{}", itemIndex * *m_Step));
    }

private:
    const int* m_Step; // the panel's, which outlives its rows
};

// "H:mm" (hours of any length); nullopt for anything else.
std::optional<std::pair<int, int>> ParseBreakTime(std::string_view text) {
    // "1:30" gives 1 and 30, and "12:5" gives 12 and 5. ":30", "1:60" and "1:3x" are refused.
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    int hours = 0;
    int minutes = 0;
    const std::string_view h = text.substr(0, colon);
    const std::string_view m = text.substr(colon + 1);
    const auto readH = std::from_chars(h.data(), h.data() + h.size(), hours);
    const auto readM = std::from_chars(m.data(), m.data() + m.size(), minutes);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // pointers are checked to refuse trailing characters. It also accepts a minus sign, hence the
    // tests for negative numbers.
    if (h.empty() || m.empty() || readH.ec != std::errc() || readH.ptr != h.data() + h.size() ||
        readM.ec != std::errc() || readM.ptr != m.data() + m.size() || hours < 0 || minutes < 0 ||
        minutes > 59) {
        return std::nullopt;
    }
    return std::make_pair(hours, minutes);
}

int Number(std::string_view digits) {
    // An empty text leaves this zero in place, which is what Type needs while no hours are typed.
    // Type passes four digits at most, so the number cannot overflow.
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

} // namespace

void BreakTimeSettingPanel::Show(const std::string& breakTime, OnEnd onEnd) {
    Talvorn::Engine::ScreenObject* parent = EventEditor::PanelParent::Find();
    // Without a screen nothing opens and onEnd is not called.
    if (parent == nullptr) {
        Talvorn::Base::Log::Error("[BreakTimeSettingPanel.Show] no screen to show the panel on");
        return;
    }
    // Until a database is loaded the wheel starts with 5-minute steps.
    const bool is5 =
        Data::Database::IsLoaded() ? Data::Database::applicationSetting().minutesIntervalIs5() : true;
    parent->AddChild<BreakTimeSettingPanel>("BreakTimeSettingPanel").Setup(breakTime, is5, std::move(onEnd));
}

void BreakTimeSettingPanel::Awake() {
    Build();
}

void BreakTimeSettingPanel::Build() {
    // Both Awake and Setup call Build, and the hour wheel tells whether it has already run.
    if (m_HourWheel != nullptr) {
        return;
    }
    // The sheet hangs from the bottom edge, full width; its rounded top corners show, the bottom ones
    // lie below the screen.
    Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    Layout().pivot = {0.5f, 0.0f};
    // The sheet reaches one corner radius below the screen's edge.
    Layout().offsetMin = {0.0f, -Theme::CardRadius};
    Layout().offsetMax = {0.0f, kSheetHeight};
    Talvorn::Engine::Image& sheet = AddSheet();
    auto build = Talvorn::Ui::Build(sheet);

    auto& title = build.AddLocalizedLabel(
        "Title", {Theme::PanelMargin, kTop, kWidth - 2.0f * Theme::PanelMargin, Theme::ChoiceListTitleHeight},
        "BREAK_TIME", Talvorn::Ui::TextStyle::RowTitle);
    title.SetBold(Theme::NavigationTitle.bold);
    title.SetAlignment(Talvorn::Engine::TextLabel::HorizontalAlignment::Center);
    title.SetVerticalAlignment(Talvorn::Engine::TextLabel::VerticalAlignment::Middle);

    // Static because the rows keep its address long after Build has returned.
    static constexpr int kHourStep = 1;
    m_HourWheel = &build.Add<Talvorn::Ui::PickerView>(
        "HourWheel", {kHourX, kWheelTop, Theme::BreakWheelWidth, kWheelHeight});
    m_HourWheel->SetItemFactory([](Talvorn::Engine::ScreenObject& parent) -> Talvorn::Ui::IPickerItem& {
        return parent.AddChild<StepNumberItem>("Item", &kHourStep);
    });
    m_HourWheel->SetItemCount(kHourCount);
    auto& colon = build.AddLabel(
        "Colon", {kHourX + Theme::BreakWheelWidth, kWheelTop, Theme::BreakWheelGap, kWheelHeight}, ":",
        Talvorn::Ui::TextStyle::RowTitle);
    colon.SetAlignment(Talvorn::Engine::TextLabel::HorizontalAlignment::Center);
    colon.SetVerticalAlignment(Talvorn::Engine::TextLabel::VerticalAlignment::Middle);
    colon.SetRaycastTarget(false);
    // This wheel gets its factory and row count from ApplyStep, as its step is known only in
    // Setup.
    m_MinuteWheel = &build.Add<Talvorn::Ui::PickerView>(
        "MinuteWheel", {kMinuteX, kWheelTop, Theme::BreakWheelWidth, kWheelHeight});

    // The keyboard's wheel: an accent ring round its band, shown once the keys are used.
    m_KeyFocus = &build.Add<Talvorn::Engine::Image>(
        "KeyFocus", {kMinuteX, kWheelTop + (kVisibleRows / 2) * Theme::PickerRowHeight,
                     Theme::BreakWheelWidth, Theme::PickerRowHeight});
    // A fully transparent fill leaves just the stroke, so the number under the ring stays
    // readable.
    m_KeyFocus->SetColor(Theme::Accent.WithAlpha(0.0f));
    m_KeyFocus->SetStroke(Theme::Accent, Theme::SegmentedControlStroke);
    m_KeyFocus->SetCornerRadius(Theme::PickerBandRadius);
    m_KeyFocus->SetRaycastTarget(false);
    m_KeyFocus->SetActive(false);

    // The quick buttons and the step choice in one centred row under the wheels.
    const float rowWidth = 2.0f * Theme::BreakQuickButtonWidth + Theme::ChoiceCellGap + Theme::PanelMargin +
                           Theme::BreakIntervalWidth;
    // The row's width counts two buttons, the gap between them, a margin and the step choice; half
    // of what is left over goes on each side.
    float x = (kWidth - rowWidth) / 2.0f;
    // Each call places a button at x and moves x past it and one gap, so the order of the calls is
    // the order on screen.
    const auto quick = [&](const char* name, const char* text, int minutes) {
        auto& button = build.AddButton(
            name, {x, kControlsTop, Theme::BreakQuickButtonWidth, Theme::BreakQuickButtonHeight}, text);
        button.SetBackgroundColor(Theme::GroupedBackground);
        button.SetContentColor(Theme::Accent);
        button.SetCornerRadius(Theme::SegmentedControlRadius);
        button.onClick = [this, minutes] { ScrollMinutesTo(minutes); };
        x += Theme::BreakQuickButtonWidth + Theme::ChoiceCellGap;
    };
    quick("QuickMinutes00", ":00", 0);
    quick("QuickMinutes30", ":30", 30);
    // The second button has already added a gap; this turns it into the wider margin before the
    // step choice.
    x += Theme::PanelMargin - Theme::ChoiceCellGap;
    m_Interval = &build.Add<Talvorn::Ui::SegmentedControl>(
        "MinutesInterval",
        {x, kControlsTop + (Theme::BreakQuickButtonHeight - Theme::SegmentedControlHeight) / 2.0f,
         Theme::BreakIntervalWidth, Theme::SegmentedControlHeight});
    const std::string stepText = Localization::LocalizeManager::GetLocalizedString("MINUTE_STEP");
    m_Interval->SetTitles({Localization::TextFormat::Format(stepText, {"1"}),
                           Localization::TextFormat::Format(stepText, {"5"})});
    // Segment 0 is the 1-minute step and segment 1 the 5-minute step, in the order of the titles
    // above.
    m_Interval->onValueChanged.AddListener([this](int index) { SetMinutesIntervalIs5(index == 1); });

    build.Add<Talvorn::Engine::ScreenObject>(
        kBottomBarParentName,
        {Theme::PanelMargin, kBarTop, kWidth - 2.0f * Theme::PanelMargin, Theme::BottomBarButtonHeight});
}

void BreakTimeSettingPanel::Setup(const std::string& breakTime, bool minutesIntervalIs5, OnEnd onEnd) {
    Build();
    m_OnEnd = std::move(onEnd);
    // Set before ApplyStep and ShowTime, which both work out rows from it.
    m_Is5 = minutesIntervalIs5;
    ApplyStep();
    m_Interval->Setup(m_Is5 ? 1 : 0);
    const auto parsed = ParseBreakTime(breakTime);
    // An empty text just means no break yet and starts at 0:00 without a warning; an unreadable
    // one starts there too but is logged.
    if (!parsed && !breakTime.empty()) {
        Talvorn::Base::Log::Warning("[BreakTimeSettingPanel.Setup] not a break time: " + breakTime);
    }
    const auto [hours, minutes] = parsed.value_or(std::make_pair(0, 0));
    ShowCommonUI();
    // The wheels are sized by the layout pass of this frame; they turn to their rows after that.
    ShowTime(hours, minutes, true);
    StartStep([this]() -> Talvorn::Engine::Step {
        co_await Talvorn::Engine::EndOfFrame{};
        // The rows are read from m_Kept after the wait, so a time typed in the meantime is the one
        // the wheels turn to.
        m_HourWheel->ScrollToIndex(m_Kept.hourRow, true);
        m_MinuteWheel->ScrollToIndex(m_Kept.minuteRow, true);
    });
}

void BreakTimeSettingPanel::ApplyStep() {
    static constexpr int kStep1 = 1;
    static constexpr int kStep5 = 5;
    // The rows hold this pointer, so it refers to one of two static constants and not to a local
    // number.
    const int* step = m_Is5 ? &kStep5 : &kStep1;
    m_MinuteWheel->SetItemFactory([step](Talvorn::Engine::ScreenObject& parent) -> Talvorn::Ui::IPickerItem& {
        return parent.AddChild<StepNumberItem>("Item", step);
    });
    // One hour has 60 rows at a step of 1 and 12 rows at a step of 5.
    m_MinuteWheel->SetItemCount(60 / *step);
    m_MinuteWheel->RefreshAllItems();
}

// Records the exact time together with the rows and step it is shown with, then turns the wheels
// there.
void BreakTimeSettingPanel::ShowTime(int hours, int minutes, bool immediate) {
    m_Kept.hours = hours;
    m_Kept.minutes = minutes;
    // Hours beyond the wheel show its last row, while m_Kept.hours keeps the real number for
    // Value.
    m_Kept.hourRow = std::clamp(hours, 0, kHourCount - 1);
    // Rounds down to a row: 37 minutes at a step of 5 is row 7, which reads 35.
    m_Kept.minuteRow = minutes / MinutesStep();
    m_Kept.is5 = m_Is5;
    m_HourWheel->ScrollToIndex(m_Kept.hourRow, immediate);
    m_MinuteWheel->ScrollToIndex(m_Kept.minuteRow, immediate);
}

std::string BreakTimeSettingPanel::Value() const {
    const int hourRow = m_HourWheel->SelectedItemIndex();
    const int minuteRow = m_MinuteWheel->SelectedItemIndex();
    // As long as rows and step match the record, the exact time is returned. 1:37 at a step of 5
    // stands on rows 1 and 7 and gives "01:37"; with the hour wheel moved to 2 the rows count
    // instead and give "02:35".
    if (hourRow == m_Kept.hourRow && minuteRow == m_Kept.minuteRow && m_Is5 == m_Kept.is5) {
        return fmt::format("{:02}:{:02}", m_Kept.hours, m_Kept.minutes);
    }
    return fmt::format("{:02}:{:02}", hourRow, minuteRow * MinutesStep());
}

void BreakTimeSettingPanel::ScrollMinutesTo(int minutes) {
    // The quick minutes are 0 and 30, which fall on a row at either step: 30 is row 30 at a step
    // of 1 and row 6 at a step of 5.
    m_MinuteWheel->ScrollToIndex(minutes / MinutesStep(), false);
}

void BreakTimeSettingPanel::SetMinutesIntervalIs5(bool is5) {
    // Choosing the current step again must not send the minutes back to zero.
    if (is5 == m_Is5) {
        return;
    }
    m_Is5 = is5;
    m_Interval->Setup(is5 ? 1 : 0);
    ApplyStep();
    // The old row number would mean other minutes under the new step, so the wheel starts again at
    // the top. The hours stay as they are.
    m_MinuteWheel->ScrollToIndex(0, false);
}

void BreakTimeSettingPanel::OnClickBottomBarButton() {
    // A second press while the sheet is leaving would report the time twice.
    if (IsHiding()) {
        return;
    }
    // The time is read from the wheels before hiding begins.
    const std::string value = Value();
    Hide();
    if (m_OnEnd) {
        m_OnEnd(value);
    }
}

void BreakTimeSettingPanel::SelectWheel(bool minutes) {
    m_KeysOnMinutes = minutes;
    Talvorn::Engine::LayoutRect& layout = m_KeyFocus->Layout();
    // Taken before the left edge moves, because the new right edge is worked out from it.
    const float width = layout.offsetMax.x - layout.offsetMin.x;
    layout.offsetMin.x = minutes ? kMinuteX : kHourX;
    layout.offsetMax.x = layout.offsetMin.x + width;
    m_KeyFocus->SetActive(true);
}

// Collects typed keys into a time and shows it after each digit. Without a separator "1", "3", "0"
// shows 0:01, 0:13 and 1:30. With one, "1", separator, "3", "0" shows 0:01, then 1:03 and 1:30.
void BreakTimeSettingPanel::Type(int digit, bool separator) {
    const double now = GetRuntime().Time();
    // A pause longer than the limit starts a new time, as does the first key, when the last time
    // is still negative.
    if (m_LastTypeTime < 0.0 || now - m_LastTypeTime > Theme::BreakTypingPause) {
        m_TypedHours.clear();
        m_TypedMinutes.clear();
        m_TypedSeparator = false;
    }
    m_LastTypeTime = now;
    if (separator) {
        m_TypedSeparator = true;
        // The separator alone leaves the wheels alone; it only sends the next digits to the
        // minutes.
        return;
    }
    int hours = 0;
    int minutes = 0;
    if (m_TypedSeparator) {
        // Only the last two minute digits count, so a 5 after "30" makes "05".
        if (m_TypedMinutes.size() >= 2) {
            m_TypedMinutes.erase(0, 1);
        }
        m_TypedMinutes += static_cast<char>('0' + digit);
        hours = Number(m_TypedHours);
        minutes = Number(m_TypedMinutes);
    } else {
        // Digits fill from the right: the last two are the minutes.
        m_TypedHours += static_cast<char>('0' + digit);
        // A fifth digit pushes out the first: "1305" followed by 2 becomes "3052".
        if (m_TypedHours.size() > 4) {
            m_TypedHours.erase(0, 1);
        }
        const std::string& all = m_TypedHours;
        // With one or two digits the split is 0, so the hour part is empty and reads as 0.
        const std::size_t split = all.size() > 2 ? all.size() - 2 : 0;
        hours = Number(std::string_view(all).substr(0, split));
        minutes = Number(std::string_view(all).substr(split));
    }
    // Once the hours have ended the typed digits before the separator are the hours alone.
    if (m_TypedSeparator && m_TypedMinutes.size() == 1 && m_TypedHours.size() > 2) {
        // Up to four digits may have been typed before the separator, and the last two become the
        // hours: "130", separator, "5" gives 30 hours before the limit below.
        m_TypedHours.erase(0, m_TypedHours.size() - 2);
        hours = Number(m_TypedHours);
    }
    // The limits apply to the time shown, not to the digits kept, so "175" shows 1:59 and can
    // still grow into "1750".
    minutes = std::min(minutes, 59);
    hours = std::min(hours, kHourCount - 1);
    if (m_Is5) {
        // A typed time is exact (and its first digits rarely fall on a 5-minute row): the wheel steps by 1.
        m_Is5 = false;
        // The step is changed directly here, since SetMinutesIntervalIs5 would also send the
        // minute wheel gliding to its top row.
        m_Interval->Setup(0);
        ApplyStep();
    }
    // At once, not gliding: Enter straight after the digits must close with the typed time, not with the
    // row a gliding wheel has reached by then.
    ShowTime(hours, minutes, true);
}

bool BreakTimeSettingPanel::OnKeyDown(const Talvorn::Engine::KeyEvent& key) {
    using Talvorn::Engine::Key;
    // While the sheet is leaving, or before it is built, keys go to the base class, so they cannot
    // change or report a time.
    if (IsHiding() || m_HourWheel == nullptr) {
        return ModalViewBase::OnKeyDown(key);
    }
    Talvorn::Ui::PickerView& wheel = m_KeysOnMinutes ? *m_MinuteWheel : *m_HourWheel;
    const auto turn = [&wheel](int rows) {
        const int count = wheel.ItemCount();
        // An empty wheel would give clamp an upper bound below its lower one, which is undefined.
        // Otherwise turning stops at the first and last row and does not wrap round.
        if (count > 0) {
            wheel.ScrollToIndex(std::clamp(wheel.SelectedItemIndex() + rows, 0, count - 1), false);
        }
    };
    if (key.IsBack()) {
        return ModalViewBase::OnKeyDown(key); // Alt+Left too: back, not the hour wheel
    }
    if (key.Digit() >= 0) {
        // The ring goes to the minutes, although typed digits can set both wheels.
        SelectWheel(true);
        Type(key.Digit(), false);
        return true;
    }
    switch (key.key) {
    case Key::Period:
    case Key::Comma:
        // The digit is ignored when the separator flag is set.
        Type(0, true);
        return true;
    case Key::Left:
        SelectWheel(false);
        return true;
    case Key::Right:
        SelectWheel(true);
        return true;
    case Key::Up:
        // Passing the current choice keeps the same wheel and only brings up the ring, so the
        // first Up or Down shows which wheel turns.
        SelectWheel(m_KeysOnMinutes);
        turn(-1);
        return true;
    case Key::Down:
        SelectWheel(m_KeysOnMinutes);
        turn(1);
        return true;
    case Key::PageUp:
        // Moves by as many rows as are visible: 25 minutes at a step of 5.
        turn(-kVisibleRows);
        return true;
    case Key::PageDown:
        turn(kVisibleRows);
        return true;
    case Key::Return:
        // Takes the same way out as the button, so Enter reports the time too.
        OnClickBottomBarButton();
        return true;
    default:
        return ModalViewBase::OnKeyDown(key);
    }
}

} // namespace Marrowgate::ShiftSetting
