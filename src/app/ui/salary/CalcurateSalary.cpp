/*
 * Builds the salary screen once, then redraws its lower part from a fresh report whenever the
 * month, the span or the date changes. Show wires the callbacks, Build makes the fixed header and
 * control row, and Setup fetches the results and replaces the body below them. The arrows, the
 * segmented control, the settings' return and the clock checks end in Setup, which stores the
 * year, month and span the next step starts from. Once Close has begun, m_Closing shuts off the
 * key and clock paths, and the screen destroys itself when the fade ends.
 */
#include "app/ui/salary/CalcurateSalary.h"

#include "app/ui/calendar/NotAvailableMessage.h"
#include "app/ui/office/SettingOfOffice.h"
#include "app/ui/salary/BodyMainGroup.h"
#include "app/ui/salary/CalcurateSalaryPage.h"
#include "app/ui/salary/PaydayCell.h"
#include "app/ui/salary/SalaryText.h"
#include "app/ui/salary/SalaryYearChart.h"
#include "data/Database.h"
#include "engine/input/KeyEvent.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/ScrollView.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "frame/MainCanvas.h"
#include "localization/LocalizeManager.h"
#include "platform/Clock.h"
#include "platform/DeviceLocale.h"
#include "platform/TextSource.h"
#include "salary/CalculateSalaryUtil.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"
#include "ui/controls/ArrowButton.h"
#include "ui/controls/SegmentedControl.h"

#include <algorithm>

namespace Marrowgate::CalculateSalary {

using Talvorn::Ui::Theme;
namespace Engine = Talvorn::Engine;

namespace {
// The layout uses this fixed width throughout; only the height comes from the caller.
constexpr float kWidth = 1080.0f;
constexpr float kButton = 110.0f;

std::string Text(std::string_view key) {
    return Talvorn::Platform::TextSource::GetLocalizedString(key);
}

// Setup and Update both read the date here, so the stored date and the one compared with it come
// from the same clock.
Data::DateTime Today() {
    return Talvorn::Platform::Clock::Current()->Today();
}

// Asks the device locale, not the text source, and looks at the language code alone. Setup uses it
// to pick the summary layout for a year.
bool DeviceIsJapanese() {
    return Talvorn::Platform::DeviceLocale::LanguageCode(Talvorn::Platform::DeviceLocale::Name()) == "ja";
}
} // namespace

// The order matters: Setup calls the source through Report and writes to the title, the segmented
// control and the group that Build creates, so m_Source and Build must come first. The opening
// animation starts last, when there is a body to show.
CalcurateSalary& CalcurateSalary::Show(Engine::ScreenObject& parent, float height, int initialYear,
                                       int initialMonth, std::function<void()> onEnd,
                                       SalaryReportSource::Function source) {
    auto& screen = Talvorn::Ui::Build(parent).Add<CalcurateSalary>(kObjectName, {0.0f, 0.0f, kWidth, height});
    screen.m_OnEnd = std::move(onEnd);
    screen.m_Source = std::move(source);
    screen.Build(height);
    screen.Setup(initialYear, initialMonth, PeriodType::MONTHLY);
    if (auto* canvas = Talvorn::Frame::MainCanvas::Instance()) {
        canvas->ChangeColor(Data::ColorName::CALCURATE_SALARY);
    }
    screen.PlayShow();
    return screen;
}

// Returns null in two cases: no office exists, or a salary screen is already open under the
// parent. A screen that is found but already destroyed does not block a new one.
CalcurateSalary* CalcurateSalary::OpenFromCalendar(Engine::ScreenObject& parent, float height, int pageYear,
                                                   int pageMonth) {
    if (Data::Database::localData().GetAllOffices().empty()) {
        MonthCalendar::NotAvailableMessage::Show("SALARY");
        return nullptr;
    }
    if (auto* open = parent.FindChild(kObjectName); open != nullptr && !open->IsDestroyed()) {
        return nullptr; // one salary screen at a time
    }
    // The page's year and month are local copies, moved in place. A calendar page of December 2024
    // opens the screen for January 2025.
    Data::CalculateSalaryUtil::AddMonths(pageYear, pageMonth, 1);
    CalcurateSalary& screen = Show(parent, height, pageYear, pageMonth, {});
    // Set here and not in Show, so a screen made by Show alone has no settings handler and
    // OnClickSetting shows the not-available message until its caller sets one.
    screen.onOpenSettings = [](std::function<void()> done) {
        OfficeSetting::SettingOfOffice::Show(std::move(done));
    };
    return &screen;
}

// Runs once, before the first Setup. What it adds stays for the life of the screen; whatever
// depends on the results goes into m_Body, which Setup replaces.
void CalcurateSalary::Build(float height) {
    m_Height = height;
    // Everything but the detail pages hangs under this group, so the opening and closing
    // animations can fade it as one and Close can switch off its input.
    m_Group = &Talvorn::Ui::Build(*this).Add<Engine::CanvasGroup>("Group", {0.0f, 0.0f, kWidth, height});
    auto build = Talvorn::Ui::Build(*m_Group);
    build.Add<Engine::Image>("Background", {0.0f, 0.0f, kWidth, height}).SetColor(Theme::GroupedBackground);

    const float top = Theme::StatusBarHeight;
    const float bar = Theme::NavigationBarHeight;
    auto& header = build.Add<Engine::Image>("Header", {0.0f, 0.0f, kWidth, top + bar});
    header.SetColor(Theme::SalaryHeaderFill);
    // Centres the button in the bar below the status bar: with a status bar of 60 and a bar of
    // 150, its top is 60 + (150 - 110) / 2 = 80.
    auto addHeaderButton = [&](const char* name, float x,
                               Talvorn::Ui::Icon::Kind icon) -> Talvorn::Ui::Button& {
        auto& button = Talvorn::Ui::Build(header).AddButton(
            name, {x, top + (bar - kButton) / 2.0f, kButton, kButton}, "");
        button.SetIcon(icon);
        button.SetBackgroundColor(Theme::SalaryHeaderFill);
        button.SetContentColor(Theme::SalaryHeaderTint);
        return button;
    };
    addHeaderButton(kCloseName, Theme::SalaryMargin / 2.0f, Talvorn::Ui::Icon::Kind::Close).onClick = [this] {
        Close();
    };
    addHeaderButton(kSettingName, kWidth - Theme::SalaryMargin / 2.0f - kButton,
                    Talvorn::Ui::Icon::Kind::MenuDots)
        .onClick = [this] { OnClickSetting(); };
    // The same inset is taken off both sides, which keeps the title centred on the screen and
    // clear of the two header buttons.
    const float titleX = Theme::SalaryMargin + kButton;
    m_Title = &SalaryText::Add(header, kTitleName, {titleX, top, kWidth - 2.0f * titleX, bar}, "",
                               Theme::NavigationTitle, SalaryText::Align::Center, Theme::SalaryHeaderTint);

    // Previous, the span, next.
    const float rowTop = top + bar;
    const float row = Theme::SalaryControlRowHeight;
    auto& previous = build.Add<Talvorn::Ui::ArrowButton>(
        kPreviousName,
        {Theme::SalaryMargin, rowTop + (row - kButton) / 2.0f, Theme::SalaryArrowWidth, kButton});
    previous.SetDirection(Talvorn::Ui::ArrowButton::Direction::Left);
    previous.onClicked.AddListener([this] { OnClickPrevious(); });
    auto& next = build.Add<Talvorn::Ui::ArrowButton>(
        kNextName, {kWidth - Theme::SalaryMargin - Theme::SalaryArrowWidth, rowTop + (row - kButton) / 2.0f,
                    Theme::SalaryArrowWidth, kButton});
    next.SetDirection(Talvorn::Ui::ArrowButton::Direction::Right);
    next.onClicked.AddListener([this] { OnClickNext(); });
    m_SegmentedControl = &build.Add<Talvorn::Ui::SegmentedControl>(
        kSegmentName,
        {(kWidth - Theme::SalarySegmentWidth) / 2.0f, rowTop + (row - Theme::SegmentedControlHeight) / 2.0f,
         Theme::SalarySegmentWidth, Theme::SegmentedControlHeight});
    // The order of the titles fixes the indexes: 0 is the month and 1 the year. Setup and
    // OnChangeSegment rely on the same numbers.
    m_SegmentedControl->SetTitles({Text("MONTHLY"), Text("ANNUAL")});
    m_SegmentedControl->onValueChanged.AddListener([this](int index) { OnChangeSegment(index); });
}

// An empty source means the live store, so callers can pass their own figures without the rest of
// the screen knowing.
Data::SalaryReport CalcurateSalary::Report(int year, int month, PeriodType type) const {
    return m_Source ? m_Source(year, month, type) : SalaryReportSource::Live(year, month, type);
}

// The single way to change what is shown. It stores the request, computes the results and rebuilds
// the body from nothing, so pointers to the old cells, chart or summary must not be kept across a
// call.
void CalcurateSalary::Setup(int year, int month, PeriodType type) {
    m_SetupYear = year;
    m_SetupMonth = month;
    m_PeriodType = type;
    // Taken before the report is computed. If midnight passes in between, the stored date is the
    // older one and the next Update recomputes; taken afterwards, old figures would count as
    // current.
    m_ComputedToday = Today();
    m_Results = Report(year, month, type).results;
    m_SegmentedControl->Setup(type == PeriodType::ANNUAL ? 1 : 0);
    const std::string span =
        type == PeriodType::ANNUAL
            ? std::to_string(year)
            : Localization::LocalizeManager::GetLocalizedDateStringyyyyMMM(year, month, 1);
    m_Title->SetText(Data::CalculateSalaryUtil::FormatWithArgument(Text("SALARY_FOR"), span));

    if (m_Body != nullptr) {
        Engine::ScreenObject::Destroy(m_Body);
    }
    // The cells and the chart were children of the old body. The chart is reset because only a
    // year creates a new one; the list and the summary are assigned again below in both spans.
    m_Cells.clear();
    m_Chart = nullptr;
    const float bodyTop = Theme::StatusBarHeight + Theme::NavigationBarHeight + Theme::SalaryControlRowHeight;
    m_Body = &Talvorn::Ui::Build(*m_Group).Add<Engine::ScreenObject>(
        "Body", {0.0f, bodyTop, kWidth, m_Height - bodyTop});
    const float cardWidth = kWidth - 2.0f * Theme::SalaryMargin;
    const auto layout = type == PeriodType::ANNUAL && DeviceIsJapanese()
                            ? BodyMainGroup::LayoutType::JapaneseAnnual
                            : BodyMainGroup::LayoutType::Standard;
    const float summaryHeight = BodyMainGroup::Height(layout);
    m_BodyMainGroup = &Talvorn::Ui::Build(*m_Body).Add<BodyMainGroup>(
        "BodyMainGroup", {Theme::SalaryMargin, 0.0f, cardWidth, summaryHeight});
    // Yesterday is the last day that counts as "until today": computed on the 15th, the figures
    // run to the 14th.
    m_BodyMainGroup->Setup(m_Results, m_ComputedToday.AddDays(-1), layout, cardWidth);
    float y = summaryHeight + Theme::SalaryCellGap;

    if (type == PeriodType::ANNUAL) {
        m_Chart = &Talvorn::Ui::Build(*m_Body).Add<SalaryYearChart>(
            "YearChart", {Theme::SalaryMargin, y, cardWidth, Theme::SalaryChartHeight});
        m_Chart->Setup(m_Results, cardWidth, Theme::SalaryChartHeight);
        y += Theme::SalaryChartHeight + Theme::SalaryCellGap;
    }

    // The list takes what is left below the summary and chart, but at least one cell's height, so
    // a short window cannot give it a zero or negative size.
    const float listHeight = std::max(m_Height - bodyTop - y, Theme::SalaryCellHeight);
    m_List = &Talvorn::Ui::Build(*m_Body).Add<Engine::ScrollView>(kListName, {0.0f, y, kWidth, listHeight});
    m_List->SetScrollSensitivity(Theme::SalaryCellHeight);
    // Cell i starts at i times this step, so the third cell (i = 2) lies two cells and two gaps
    // down. The content height counts a gap after the last cell as well.
    const float step = Theme::SalaryCellHeight + Theme::SalaryCellGap;
    const float contentHeight = static_cast<float>(m_Results.size()) * step;
    m_ListContent = &Talvorn::Ui::Build(*m_List).Add<Engine::ScreenObject>(
        "Content", {0.0f, 0.0f, kWidth, contentHeight});
    m_List->SetContent(m_ListContent);
    for (std::size_t i = 0; i < m_Results.size(); ++i) {
        auto& cell = Talvorn::Ui::Build(*m_ListContent)
                         .Add<PaydayCell>("PaydayCell-" + std::to_string(i),
                                          {Theme::SalaryMargin, static_cast<float>(i) * step, cardWidth,
                                           Theme::SalaryCellHeight});
        cell.Setup(m_Results[i], cardWidth);
        // The callback captures the screen, not the cell's index, and gets the result from the
        // cell itself.
        cell.onOpen = [this](const Data::CalcurateSalaryResult& result) { OpenDetail(result); };
        m_Cells.push_back(&cell);
    }
    if (m_Results.empty()) {
        SalaryText::Add(*m_ListContent, "Empty",
                        {Theme::SalaryMargin, 0.0f, cardWidth, Theme::SalaryCellHeight}, Text("NO_DATA"),
                        Theme::SalaryCellDetail, SalaryText::Align::Center, Theme::TextSecondary);
    }
    m_List->SetOffset({0.0f, 0.0f});
}

// Repeats Setup with the stored request. As the list is rebuilt, it also returns to the top.
void CalcurateSalary::Recompute() {
    Setup(m_SetupYear, m_SetupMonth, m_PeriodType);
}

// Works on copies because Setup stores the new values itself. From January 2025 a month back is
// December 2024; in the yearly span it is January 2024, so the month survives.
void CalcurateSalary::OnClickPrevious() {
    int year = m_SetupYear;
    int month = m_SetupMonth;
    Data::CalculateSalaryUtil::AddMonths(year, month, m_PeriodType == PeriodType::ANNUAL ? -12 : -1);
    Setup(year, month, m_PeriodType);
}

void CalcurateSalary::OnClickNext() {
    int year = m_SetupYear;
    int month = m_SetupMonth;
    Data::CalculateSalaryUtil::AddMonths(year, month, m_PeriodType == PeriodType::ANNUAL ? 12 : 1);
    Setup(year, month, m_PeriodType);
}

// Any index but 1 means the month. The stored month is passed on unchanged: March 2025, switched
// to the year, moved on one year and switched back, shows March 2026.
void CalcurateSalary::OnChangeSegment(int index) {
    Setup(m_SetupYear, m_SetupMonth, index == 1 ? PeriodType::ANNUAL : PeriodType::MONTHLY);
}

void CalcurateSalary::OnClickSetting() {
    if (!onOpenSettings) {
        MonthCalendar::NotAvailableMessage::Show("SALARY_SETTING");
        return;
    }
    // The settings may finish after this screen has gone, so the callback holds a Ref and
    // recomputes only if the screen is still there. A captured this could dangle.
    onOpenSettings([ref = Engine::Ref<CalcurateSalary>::From(*this)] {
        if (CalcurateSalary* live = ref.Get()) {
            live->Recompute();
        }
    });
}

// The page is added to the screen itself, not to m_Body, so a later Setup does not remove it; nor
// does the group's fade apply to it.
CalcurateSalaryPage& CalcurateSalary::OpenDetail(const Data::CalcurateSalaryResult& result) {
    auto& page = Talvorn::Ui::Build(*this).Add<CalcurateSalaryPage>("CalcurateSalaryPage",
                                                                    {0.0f, 0.0f, kWidth, m_Height});
    page.Setup(result, m_Height);
    return page;
}

std::string CalcurateSalary::Title() const {
    return m_Title != nullptr ? m_Title->Text() : std::string();
}

void CalcurateSalary::PlayShow() {
    // Hidden before the tween starts, so the screen is not drawn opaque ahead of the first step.
    m_Group->SetAlpha(0.0f);
    m_Tween.Kill();
    m_Tween = Engine::TweenRunner::Start(
        *this, Engine::Tween(0.0f, 1.0f, Theme::SalaryShow.seconds, Theme::SalaryShow.ease)
                   .OnUpdate([this](float v) {
                       m_Group->SetAlpha(v);
                       // The group slides up as it fades in: at v = 0 it sits the full rise below
                       // its place, at 0.5 half of it, at 1 exactly in place.
                       m_Group->Layout().PlaceTopLeft(0.0f, Theme::SalaryShowRise * (1.0f - v), kWidth,
                                                      m_Height);
                   })
                   .OnComplete([this] {
                       // In place: the first-use hints at the two salaries, one after the other.
                       if (m_BodyMainGroup != nullptr && !m_Closing) {
                           m_BodyMainGroup->ShowTutorialHints();
                       }
                   }));
}

void CalcurateSalary::Close() {
    if (m_Closing) {
        return;
    }
    // Set first, so a second Close returns early and neither a key nor a date change rebuilds the
    // body during the fade.
    m_Closing = true;
    m_Group->SetInteractable(false);
    if (auto* canvas = Talvorn::Frame::MainCanvas::Instance()) {
        canvas->ChangeNormalColor();
    }
    m_Tween.Kill();
    m_Tween = Engine::TweenRunner::Start(
        *this, Engine::Tween(1.0f, 0.0f, Theme::SalaryHide.seconds, Theme::SalaryHide.ease)
                   .OnUpdate([this](float v) { m_Group->SetAlpha(v); })
                   .OnComplete([this] {
                       // The callback is moved into a local before the screen is destroyed, since
                       // m_OnEnd goes with it. After Destroy nothing here touches a member, and
                       // onEnd may be empty, as it is from the calendar.
                       auto onEnd = std::move(m_OnEnd);
                       Engine::ScreenObject::Destroy(this);
                       if (onEnd) {
                           onEnd();
                       }
                   }));
}

void CalcurateSalary::Update() {
    // "Until today" ends yesterday: a new local date moves it.
    if (!m_Closing && m_SetupYear != 0 && Today() != m_ComputedToday) {
        Recompute();
    }
}

// On return the figures are recomputed even if the date is the same; going into the background
// does nothing.
void CalcurateSalary::OnApplicationPause(bool paused) {
    if (!paused && !m_Closing && m_SetupYear != 0) {
        Recompute();
    }
}

// Returns true for the keys it uses. While closing it takes none, not even Back.
bool CalcurateSalary::OnKeyDown(const Engine::KeyEvent& key) {
    if (m_Closing) {
        return false;
    }
    if (key.IsBack()) {
        Close();
        return true;
    }
    switch (key.key) {
    case Engine::Key::Left:
        OnClickPrevious();
        return true;
    case Engine::Key::Right:
        OnClickNext();
        return true;
    case Engine::Key::PageUp:
    case Engine::Key::PageDown: {
        // A page is 80 percent of the visible height, so a fifth of the old view stays in sight.
        const float page = m_List->Layout().SizeDelta().y * 0.8f;
        const float y = m_List->Offset().y + (key.key == Engine::Key::PageDown ? page : -page);
        // With 1000 visible, an offset of 300 and a maximum of 500, PageDown asks for 1100 and
        // gets 500, and PageUp asks for -500 and gets 0. The inner max keeps the upper bound from
        // falling below the lower one, which std::clamp does not allow.
        m_List->ScrollTo({0.0f, std::clamp(y, 0.0f, std::max(m_List->MaxOffset().y, 0.0f))});
        return true;
    }
    default:
        return false;
    }
}

} // namespace Marrowgate::CalculateSalary
