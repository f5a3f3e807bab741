// The salary screen in the booted app: opened from the month calendar for the month after the page,
// its spans and paging, the summary over every office, the detail tables with their "until today" line,
// the CSV export, and "until today" following the clock. Shifts come from an in-memory event store
// priced by the real pay rules.

#include "app/AppScenes.h"
#include "app/ui/StatusScreen.h"
#include "app/ui/calendar/Calendar.h"
#include "app/ui/calendar/CalendarDisp.h"
#include "app/ui/calendar/MainScreen.h"
#include "app/ui/salary/BodyMainGroup.h"
#include "app/ui/salary/CalcurateSalary.h"
#include "app/ui/salary/CalcurateSalaryContentDetail.h"
#include "app/ui/salary/CalcurateSalaryPage.h"
#include "app/ui/salary/DataTable.h"
#include "app/ui/salary/DataTableItem.h"
#include "app/ui/salary/PaydayCell.h"
#include "app/ui/salary/SalaryCsvExport.h"
#include "app/ui/salary/SalaryYearChart.h"
#include "data/Database.h"
#include "desktop/DesktopPlugins.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/NodeQuery.h"
#include "engine/render/TextContext.h"
#include "engine/render/TextLabel.h"
#include "frame/MainCanvas.h"
#include "localization/LocalizeManager.h"
#include "platform/Clock.h"
#include "platform/DeviceLocale.h"
#include "platform/PosixFileSystem.h"
#include "platform/ScopedEnvironment.h"
#include "platform/TextSource.h"
#include "platform/plugin/PluginFactory.h"
#include "salary/CalculateSalaryUtil.h"
#include "salary/PayTestSupport.h"
#include "salary/SalaryCalculationContext.h"
#include "support/FirstStart.h"
#include "support/TemporaryDirectory.h"
#include "ui/controls/SegmentedControl.h"
#include "ui/frame/SafeAreaSupporter.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace Talvorn;
using Marrowgate::CalculateSalary::BodyMainGroup;
using Marrowgate::CalculateSalary::CalcurateSalary;
using Marrowgate::CalculateSalary::CalcurateSalaryContentDetail;
using Marrowgate::CalculateSalary::CalcurateSalaryPage;
using Marrowgate::CalculateSalary::SalaryCsvExport;
using Marrowgate::Data::CalculateSalaryUtil;
using Marrowgate::Data::Office;
using Marrowgate::MonthCalendar::Calendar;
using Marrowgate::MonthCalendar::MainScreen;
using Platform::DateTime;
using PeriodType = Marrowgate::Data::CalcurateSalaryPeriodType;

// Same height as the headless canvas in SalaryApp, because Open passes it to the screen as its
// height.
constexpr float kHeight = 2340.0f;

// Expected texts come from the same localized source as the app's, so the checks hold in whichever
// language the device locale selects.
std::string Text(std::string_view key) {
    return Platform::TextSource::GetLocalizedString(key);
}
std::string Money(double v) {
    return CalculateSalaryUtil::GetLocalizedAmountString(v);
}
std::string Days(int n) {
    return CalculateSalaryUtil::GetLocalizedDaysString(n);
}
// Fills a span into the localized title pattern. A year goes in as plain "2024", a month through
// MonthTitle as a localized date.
std::string SalaryFor(const std::string& span) {
    return CalculateSalaryUtil::FormatWithArgument(Text("SALARY_FOR"), span);
}
std::string MonthTitle(int y, int m) {
    return SalaryFor(Marrowgate::Localization::LocalizeManager::GetLocalizedDateStringyyyyMMM(y, m, 1));
}

// Paid on the 25th for the calendar month before, 1000 an hour.
Office MonthlyOffice(const std::string& name) {
    Office office(name);
    // The period closes at the end of the month and is paid on the 25th of the next one, so a
    // shift on 5 March 2024 belongs to the payday 04/25 with the period 03/01 - 03/31. This is why
    // the tests put shifts in month 3 and open month 4.
    office.monthlySalarySetting =
        Marrowgate::Data::MonthlySalarySetting(Marrowgate::Data::CalendarConstant::END_OF_MONTH, 1, 25);
    office.salarySettings[0].salary = 1000;
    return office;
}

// Boots the whole app under a temporary environment, with a fixed clock and locale. The member
// order matters: members are built top down and destroyed bottom up, so the overrides are in place
// before the runtime exists and outlive it. The shifts and offices that Report prices live here,
// and a test may change them between two calculations.
struct SalaryApp {
    explicit SalaryApp(DateTime now = DateTime(2024, 3, 15, 8, 0), const char* localeName = "en-US")
        : locale(localeName), clock(std::make_shared<Platform::FixedClock>(now)) {
        // The factory is already installed by pluginScope, so filling it here is enough. It has to
        // happen before the boot scene loads and asks for date and money texts.
        Platform::Desktop::RegisterDesktopPlugins(*plugins);
        App::RegisterAppScenes(runtime, App::DrawnAppHooks({}));
        runtime.LoadScene(App::kBootScene);
        // Runs a frame at a time until the month calendar exists, passing the landing page
        // whenever it is up. After 600 frames the loop gives up without failing, and calendar() is
        // then still null.
        for (int frame = 0; frame < 600 && calendar() == nullptr; ++frame) {
            host.Frames(1);
            TestSupport::PassLandingPage(runtime);
        }
        host.Frames(5);
    }
    // This body runs before any member is destroyed, so the last tick still has the overrides in
    // place. The text context is one instance for the whole process, so its language is put back
    // for the tests that follow.
    ~SalaryApp() {
        runtime.Quit();
        runtime.Tick();
        Engine::TextContext::Instance().SetLanguage(textLanguage);
    }
    Calendar* calendar() { return runtime.FindObjectOfType<Calendar>(); }
    // An object that is found but already marked destroyed counts as no screen, so a test sees
    // null as soon as the screen has been closed.
    CalcurateSalary* screen() {
        auto* found = runtime.FindObjectOfType<CalcurateSalary>();
        return found != nullptr && !found->IsDestroyed() ? found : nullptr;
    }
    // One match is enough here, while TapName insists on exactly one.
    bool Shows(std::string_view text) {
        return !Engine::NodeQuery(runtime, host.CanvasSize()).WithText(text).empty();
    }
    // Taps the one target with this name, or with this text when byText is set, then lets half a
    // second pass for whatever the tap started. The assertion only leaves this helper: with no
    // target or several, the test is marked failed but goes on without a tap.
    void TapName(std::string_view name, bool byText = false) {
        const Engine::NodeQuery query(runtime, host.CanvasSize());
        const auto targets = query.Targets(byText ? query.WithText(name) : query.WithName(name));
        ASSERT_EQ(targets.size(), 1u) << name;
        host.Tap(targets[0].point);
        host.Wait(0.5);
    }

    // The shifts of `events`, priced for `offices` with today from the clock.
    Marrowgate::Data::SalaryReport Report(int year, int month, PeriodType type) {
        // Counts calculations, so a test can tell a recomputation from a mere redraw.
        ++reports;
        std::set<std::string, std::less<>> names;
        for (const Office& office : offices) {
            names.insert(office.name);
        }
        // The context is built anew for each call from the current events and offices. A change
        // made by a test therefore shows up at the next calculation, and not before.
        Marrowgate::Data::SalaryCalculationContext context(events, &linker);
        context.SetEventContext(std::make_shared<PayTest::OfficeEventContext>(names, &linker));
        // Today comes from the same clock object that overrides the app's clock, so moving it
        // moves the date for the screen and for the calculation alike.
        const DateTime today = clock->Today();
        context.SetToday(Marrowgate::Data::Date(today.Year(), today.Month(), today.Day()));
        context.SetFractionDigits(0);
        return Marrowgate::Data::SalaryReport::Create(offices, year, month, type, context);
    }
    // Shows the screen directly, without the menu, and has it calculate through Report instead of
    // the app's own data. Both callbacks hold this fixture, so it must stay alive as long as the
    // screen. Set offices and shifts first, or make the screen recompute afterwards.
    CalcurateSalary& Open(int year, int month) {
        auto& shown = CalcurateSalary::Show(
            *Frame::MainCanvas::safeArea(), kHeight, year, month, [this] { ++ended; },
            [this](int y, int m, PeriodType t) { return Report(y, m, t); });
        host.Wait(0.5);
        return shown;
    }
    // Each shift starts at 9:00 in 2024. At 1000 an hour the default end at 17 is worth 8000, and
    // an end at 12 is worth 3000.
    void AddShift(const std::string& id, const std::string& office, int month, int day, int endHour = 17,
                  const std::string& title = "Day") {
        events.events.push_back(
            PayTest::MakeShiftEvent(id, title, office, 2024, month, day, 9, 0, endHour, 0));
    }

    Testing::TemporaryDirectory scratch;
    Platform::PosixFileSystem files;
    // Needs both the file system and the scratch folder, so it is declared after them.
    Platform::ScopedEnvironment env{files, scratch.path().string()};
    Platform::ScopedDeviceLocaleOverride locale;
    std::shared_ptr<Platform::FixedClock> clock;
    // The desktop's date and money texts, as the app has them.
    std::shared_ptr<Platform::PluginFactory> plugins = std::make_shared<Platform::PluginFactory>();
    Platform::ScopedPluginFactoryOverride pluginScope{plugins};
    Platform::ScopedClockOverride clockOverride{clock};
    // Read before the runtime below is built, so it holds the language from before this app
    // started. The destructor restores it.
    std::string textLanguage = Engine::TextContext::Instance().Language();
    // Frames and waits advance this clock only. The date comes from the fixed clock, which stands
    // still until a test calls SetNowLocal.
    Engine::Runtime runtime{Engine::ClockMode::Virtual};
    Engine::HeadlessHost host{runtime, 1080, 2340};

    PayTest::InMemoryEventSource events;
    Marrowgate::Data::EventAdditionalDataLinker linker;
    std::vector<Office> offices;
    // Opening the screen counts too, so tests compare the difference from an earlier value rather
    // than the total.
    int reports = 0;
    int ended = 0;
};

TEST(SalaryScreen, OpensFromTheMonthCalendarForTheMonthAfterThePageShown) {
    const struct {
        DateTime now;
        int year;
        // The second case crosses the year: opened from December 2024, the screen must show
        // January 2025 and not month 13.
        int month;
    } cases[] = {{DateTime(2024, 3, 15, 8, 0), 2024, 4}, {DateTime(2024, 12, 10, 8, 0), 2025, 1}};
    for (const auto& c : cases) {
        SalaryApp app(c.now);
        ASSERT_NE(app.calendar(), nullptr);
        // Here the app's own menu opens the screen, not Open, so the office has to be in the app's
        // local data instead of the fixture's list.
        Marrowgate::Data::Database::localData().GetAllOffices().push_back(MonthlyOffice("Cafe"));
        app.TapName(MainScreen::kMenuSalary);
        CalcurateSalary* screen = app.screen();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->SetupYear(), c.year);
        EXPECT_EQ(screen->SetupMonth(), c.month);
        EXPECT_EQ(screen->GetPeriodType(), PeriodType::MONTHLY);
        EXPECT_TRUE(app.Shows(MonthTitle(c.year, c.month)));
        // The back key closes it, and the month calendar takes the keys again.
        app.host.Key("escape");
        app.host.Wait(0.5);
        EXPECT_EQ(app.screen(), nullptr);
        EXPECT_FALSE(app.Shows(MonthTitle(c.year, c.month)));
    }
}

TEST(SalaryScreen, WithoutACalculatingOfficeTheListIsEmptyAndEverySumIsZero) {
    // Two ways to have nothing to calculate: no office at all, and an office with calculation
    // switched off although it has a shift in the paid period.
    for (const bool withOffice : {false, true}) {
        SalaryApp app;
        if (withOffice) {
            Office off = MonthlyOffice("Cafe");
            off.SetEnableCalcurateSalary(false);
            app.offices = {off};
            app.AddShift("a", "Cafe", 3, 5);
        }
        CalcurateSalary& screen = app.Open(2024, 4);
        EXPECT_TRUE(screen.Results().empty());
        EXPECT_TRUE(screen.Cells().empty());
        EXPECT_TRUE(app.Shows(Text("NO_DATA")));
        const BodyMainGroup& body = *screen.GetBodyMainGroup();
        // Sums without results show a formatted zero rather than an empty label.
        EXPECT_EQ(body.m_SalaryToday->Text(), Money(0));
        EXPECT_EQ(body.m_SalaryProspective->Text(), Money(0));
        EXPECT_EQ(body.m_HoursToday->Text(), CalculateSalaryUtil::GetLocalizedTimesString(0));
        EXPECT_EQ(body.m_HoursProspective->Text(), CalculateSalaryUtil::GetLocalizedTimesString(0));
        EXPECT_EQ(body.m_DaysToday->Text(), Days(0));
        EXPECT_EQ(body.m_DaysProspective->Text(), Days(0));
    }
}

TEST(SalaryScreen, TheYearSpanKeepsTheMonthAndPagesByYears) {
    SalaryApp app;
    app.offices = {MonthlyOffice("Cafe")};
    CalcurateSalary& screen = app.Open(2024, 4);
    // Segment 1 is the year and segment 0 the month.
    screen.GetSegmentedControl()->OnClickSegment(1);
    EXPECT_EQ(screen.GetPeriodType(), PeriodType::ANNUAL);
    EXPECT_EQ(screen.Title(), SalaryFor("2024"));
    EXPECT_EQ(screen.Results().size(), 12u); // one payday a month
    // The chart exists in the year span only. It is gone again once the month span is back.
    ASSERT_NE(screen.GetChart(), nullptr);
    app.TapName(CalcurateSalary::kNextName);
    EXPECT_EQ(screen.Title(), SalaryFor("2025"));
    screen.GetSegmentedControl()->OnClickSegment(0);
    EXPECT_EQ(screen.GetPeriodType(), PeriodType::MONTHLY);
    // The year moved by paging is kept on the way back, and so is the month from before the
    // switch: April 2024 becomes April 2025.
    EXPECT_EQ(screen.SetupYear(), 2025);
    EXPECT_EQ(screen.SetupMonth(), 4);
    EXPECT_EQ(screen.Title(), MonthTitle(2025, 4));
    EXPECT_EQ(screen.GetChart(), nullptr);
    // Keys page too: Left goes back a month.
    app.host.Key("left");
    EXPECT_EQ(screen.Title(), MonthTitle(2025, 3));
    app.TapName(CalcurateSalary::kPreviousName);
    EXPECT_EQ(screen.Title(), MonthTitle(2025, 2));
}

TEST(SalaryScreen, ADayWorkedAtTwoOfficesCountsOnceInTheSummary) {
    SalaryApp app;
    app.offices = {MonthlyOffice("Cafe"), MonthlyOffice("Bar")};
    app.AddShift("c1", "Cafe", 3, 5);
    // Bar's shift runs from 9 to 12 on the same day as Cafe's first one. It adds 3000 to the sums
    // but no further day.
    app.AddShift("b1", "Bar", 3, 5, 12);
    app.AddShift("c2", "Cafe", 3, 6);
    app.AddShift("c3", "Cafe", 3, 20); // after today: prospective only
    CalcurateSalary& screen = app.Open(2024, 4);
    ASSERT_EQ(screen.Cells().size(), 2u);
    EXPECT_EQ(screen.Cells()[0]->Workplace(), "Cafe");
    EXPECT_EQ(screen.Cells()[0]->Payday(), "04/25");
    EXPECT_EQ(screen.Cells()[0]->CalcuratePeriod(), "03/01 - 03/31");
    // The cell shows the whole period's pay, three shifts of 8000, including the one after today.
    EXPECT_EQ(screen.Cells()[0]->Salary(), Money(24000));
    EXPECT_EQ(screen.Cells()[1]->Workplace(), "Bar");
    const BodyMainGroup& body = *screen.GetBodyMainGroup();
    // Until today there are three shifts on two dates, 5 and 6 March. The shift on 20 March makes
    // the prospective count three.
    EXPECT_EQ(body.m_DaysToday->Text(), Days(2));
    EXPECT_EQ(body.m_DaysProspective->Text(), Days(3));
    // Cafe's two past shifts give 16000 and Bar's one gives 3000. The prospective sum below adds
    // Cafe's 8000 for 20 March.
    EXPECT_EQ(body.m_SalaryToday->Text(), Money(16000 + 3000));
    EXPECT_EQ(body.m_SalaryProspective->Text(), Money(24000 + 3000));
}

TEST(SalaryScreen, TheDetailTablesComeInOrderWithTheUntilTodayLineUnderTheLastWorkedDay) {
    SalaryApp app;
    app.offices = {MonthlyOffice("Cafe")};
    app.AddShift("a", "Cafe", 3, 10, 17, "Early");
    app.AddShift("b", "Cafe", 3, 14, 17, "Late"); // yesterday
    app.AddShift("c", "Cafe", 3, 15);             // today
    CalcurateSalary& screen = app.Open(2024, 4);
    ASSERT_EQ(screen.Cells().size(), 1u);
    // Cells are named by their index in the list, so this is the first and only payday.
    app.TapName("PaydayCell-0");
    auto* page = app.runtime.FindObjectOfType<CalcurateSalaryPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->PaydayTitle(), screen.Results()[0].GetPaydayString());
    EXPECT_EQ(page->OfficeName(), "Cafe");
    const auto& tables = page->Detail()->DataTables();
    std::vector<std::string> titles;
    for (const auto* table : tables) {
        titles.push_back(table->Title());
    }
    // The order is part of the check, and the next step relies on it by taking the last table as
    // the one by day.
    EXPECT_EQ(titles, (std::vector<std::string>{Text("SHIFT_COUNT"), Text("BREAKDOWN"), Text("OVERTIME_WORK"),
                                                Text("BY_DAY")}));
    const auto& byDay = tables.back()->Items();
    ASSERT_EQ(byDay.size(), 3u);
    // "Until today" ends before today: the line sits under 14 March, the last worked day before
    // the 15th, and today's own shift is below it.
    EXPECT_FALSE(byDay[0]->HasLine());
    EXPECT_TRUE(byDay[1]->HasLine());
    EXPECT_FALSE(byDay[2]->HasLine());
    // Beyond the flag, the row must really have the line as a child object.
    EXPECT_NE(byDay[1]->FindChild(Marrowgate::CalculateSalary::DataTableItem::kLineName), nullptr);
    EXPECT_EQ(page->Detail()->Rows().size(), 5u);
    // The back key closes the page first, then the screen.
    app.host.Key("escape");
    app.host.Frames(2);
    EXPECT_EQ(app.runtime.FindObjectOfType<CalcurateSalaryPage>(), nullptr);
    // One press of the key takes away only the page, and the screen beneath stays open.
    EXPECT_NE(app.screen(), nullptr);
}

TEST(SalaryScreen, AFuturePeriodPaysOnlyItsTransportUntilTodayAndDrawsNoLine) {
    SalaryApp app(DateTime(2024, 2, 20, 8, 0));
    Office office = MonthlyOffice("Cafe");
    office.salarySettings[0].transportationExpenses =
        Marrowgate::Data::TransportationExpenses{true, false, 5000};
    // The list takes a copy, so the transport expenses have to be set on the office before this.
    app.offices = {office};
    app.AddShift("a", "Cafe", 3, 10);
    app.AddShift("b", "Cafe", 3, 12);
    CalcurateSalary& screen = app.Open(2024, 4);
    ASSERT_EQ(screen.Results().size(), 1u);
    const auto& result = screen.Results()[0];
    // On 20 February the March period has not begun, so no hours count yet, but the 5000 for
    // transport already does. The prospective sum adds two shifts of 8000.
    EXPECT_EQ(screen.GetBodyMainGroup()->m_SalaryToday->Text(), Money(5000));
    EXPECT_EQ(screen.GetBodyMainGroup()->m_SalaryProspective->Text(), Money(5000 + 16000));
    // Builds the tables straight from the result, without opening a detail page.
    const auto tables = CalcurateSalaryContentDetail::CreateTables(result);
    ASSERT_FALSE(tables.empty());
    EXPECT_EQ(tables.back().title, Text("BY_DAY"));
    // With no worked day before today, there is no row for the line to go under.
    for (const auto& item : tables.back().items) {
        EXPECT_FALSE(item.putLine) << item.title;
    }
}

TEST(SalaryScreen, UntilTodayFollowsTheClockAtMidnightAndWhenTheWindowComesBack) {
    SalaryApp app(DateTime(2024, 3, 15, 23, 59));
    app.offices = {MonthlyOffice("Cafe")};
    app.AddShift("a", "Cafe", 3, 15);
    CalcurateSalary& screen = app.Open(2024, 4);
    // The shift is dated today, so it does not count yet, even at 23:59 when its hours are long
    // over.
    EXPECT_EQ(screen.GetBodyMainGroup()->m_SalaryToday->Text(), Money(0));
    const int before = app.reports;
    app.host.Frames(5);
    EXPECT_EQ(app.reports, before); // nothing changes while the date stays
    app.clock->SetNowLocal(DateTime(2024, 3, 16, 0, 0, 1));
    app.host.Frames(2);
    // Two frames ran after midnight but only one calculation: the change of date triggers it once,
    // not each frame.
    EXPECT_EQ(app.reports, before + 1);
    // With the date at 16 March, the shift on the 15th lies in the past and its 8000 counts.
    EXPECT_EQ(screen.GetBodyMainGroup()->m_SalaryToday->Text(), Money(8000));
    EXPECT_EQ(screen.SetupMonth(), 4);
    // Pausing and resuming stands for the window going away and coming back. The date is the same
    // as before, yet the return alone must bring one more calculation.
    app.runtime.SetPaused(true);
    app.host.Frames(1);
    app.runtime.SetPaused(false);
    app.host.Frames(1);
    EXPECT_EQ(app.reports, before + 2);
}

TEST(SalaryScreen, SettingsWithoutTheirScreenSaySoAndTheirEndRecomputes) {
    SalaryApp app;
    app.offices = {MonthlyOffice("Cafe")};
    CalcurateSalary& screen = app.Open(2024, 4);
    // No handler for the settings is set at this point, so the tap brings up the message instead.
    // It has to be dismissed before the button can be tapped again.
    app.TapName(CalcurateSalary::kSettingName);
    EXPECT_TRUE(app.Shows(MainScreen::kNotAvailableMessage));
    app.TapName("OK", true);
    std::function<void()> done;
    // Keeps the callback that ends the settings instead of calling it, so the test can change the
    // data first and decide when the settings are over.
    screen.onOpenSettings = [&done](std::function<void()> end) { done = std::move(end); };
    app.TapName(CalcurateSalary::kSettingName);
    // Calling an empty std::function throws, so the test stops here if the handler was never given
    // its callback.
    ASSERT_TRUE(done);
    app.offices[0].salarySettings[0].salary = 2000;
    app.AddShift("a", "Cafe", 3, 5);
    const int before = app.reports;
    done();
    EXPECT_EQ(app.reports, before + 1);
    // Eight hours at the new rate of 2000 make 16000, so the new calculation has picked up both
    // the changed pay and the added shift.
    EXPECT_EQ(screen.GetBodyMainGroup()->m_SalaryToday->Text(), Money(16000));
}

TEST(SalaryScreen, TheDetailPageSavesItsTablesAsCsvWithoutOverwriting) {
    SalaryApp app;
    // The name carries a non-ASCII letter, quotes, a comma and a slash, to try both the file name
    // and the quoting inside the CSV.
    app.offices = {MonthlyOffice("Caf\xC3\xA9 \"Nord\", 2/3")};
    app.AddShift("a", "Caf\xC3\xA9 \"Nord\", 2/3", 3, 5);
    CalcurateSalary& screen = app.Open(2024, 4);
    CalcurateSalaryPage& page = screen.OpenDetail(screen.Results()[0]);
    app.host.Frames(2);
    // The test does not create this folder, so the export has to.
    const auto folder = app.scratch.path() / "Docs";
    page.Export(folder);
    app.host.Wait(0.5);
    // The name is made of the payday and the office. Quotes and the slash turn into underscores,
    // while the accented letter, the spaces and the comma stay.
    const auto first = folder / "salary-2024-04-25-Caf\xC3\xA9 _Nord_, 2_3.csv";
    ASSERT_TRUE(std::filesystem::exists(first)) << [&] {
        std::string names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names += entry.path().filename().string() + "\n";
        }
        return names;
    }();
    EXPECT_TRUE(app.Shows(first.string()));
    app.TapName("OK", true);
    page.Export(folder);
    app.host.Wait(0.5);
    // A second export on the same payday gets a number in its name, and the first file is left in
    // place.
    EXPECT_TRUE(std::filesystem::exists(folder / "salary-2024-04-25-Caf\xC3\xA9 _Nord_, 2_3 (2).csv"));
    // Binary mode keeps the line ends as written, which the checks below depend on.
    std::ifstream in(first, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string csv = text.str();
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix. The office name must be quoted, with its inner quotes doubled.
    EXPECT_EQ(csv.rfind("\"Caf\xC3\xA9 \"\"Nord\"\", 2/3\",", 0), 0u) << csv;
    // The table's title must stand alone on its line, between two CRLF line ends.
    EXPECT_NE(csv.find("\r\n" + Text("BY_DAY") + "\r\n"), std::string::npos) << csv;
    // The first line feed comes directly after the first carriage return, so the first line ends
    // in CRLF.
    EXPECT_EQ(csv.find('\n', 0) - 1, csv.find('\r', 0));
}

// Every text of the screen in both spans and of a detail page fits its place, in English and Japanese
// (the Japanese year has its own summary layout). With TALVORN_SHOTS_DIR set, each is saved as a PNG.
TEST(SalaryScreenLook, TextsFitInBothSpansAndTheDetailPage) {
    for (const char* localeName : {"en-US", "ja-JP"}) {
        SCOPED_TRACE(localeName);
        SalaryApp app(DateTime(2024, 6, 15, 8, 0), localeName);
        app.offices = {MonthlyOffice("Cafe Lumen"), MonthlyOffice("Night Depot"), MonthlyOffice("Bakery")};
        int id = 0;
        for (int month = 1; month <= 12; ++month) {
            // Days 2, 5, 8 and so on to 26 give nine shifts a month. The sum of day / 3 and the
            // month hands them to the three offices in turn, and even and odd days alternate
            // between an end at 17 and one at 22.
            for (int day = 2; day <= 27; day += 3) {
                const auto& office = app.offices[static_cast<std::size_t>((day / 3 + month) % 3)].name;
                app.AddShift("s" + std::to_string(id++), office, month, day, day % 2 == 0 ? 17 : 22,
                             day % 2 == 0 ? "Day" : "Late");
            }
        }
        CalcurateSalary& screen = app.Open(2024, 6);
        // Looks at every label it finds under the screen and fails for each one whose text had to
        // be shortened to fit. The trace names the label and its text.
        auto check = [&](const std::string& shot) {
            app.host.Frames(2);
            for (auto* label : screen.GetAllInChildren<Engine::TextLabel>(false)) {
                SCOPED_TRACE(shot + ": " + label->Name() + " \"" + label->Text() + "\"");
                EXPECT_FALSE(pango_layout_is_ellipsized(label->PreparedLayout())) << "cut short";
            }
            if (const char* folder = std::getenv("TALVORN_SHOTS_DIR")) {
                EXPECT_TRUE(app.host.Shot(std::string(folder) + "/" + shot + "-" + localeName + ".png"));
            }
        };
        check("salary-month");
        screen.GetSegmentedControl()->OnClickSegment(1);
        // Compared as a string_view because localeName is a plain pointer, and comparing two
        // pointers would not compare the text.
        EXPECT_EQ(screen.GetBodyMainGroup()->GetLayoutType(), std::string_view(localeName) == "ja-JP"
                                                                  ? BodyMainGroup::LayoutType::JapaneseAnnual
                                                                  : BodyMainGroup::LayoutType::Standard);
        check("salary-year");
        // Index 4 exists only because the year span is still on. A single month has just one
        // payday for each of the three offices.
        screen.OpenDetail(screen.Results()[4]);
        check("salary-detail");
    }
}

// The parser gets the file's text and the home folder as arguments, so no real user folder is
// touched. It expands $HOME and copes with comments, leading spaces and CRLF. It finds nothing
// when the entry is missing, relative or just the home folder itself.
TEST(SalaryCsvExport, FindsTheDocumentsFolderInTheUserDirsFile) {
    const struct {
        const char* text;
        const char* expected; // empty: none
    } cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", "/home/u/Dokumente"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_DOCUMENTS_DIR=\"/data/docs\"\r\n",
         "/data/docs"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", ""},
        {"XDG_DOCUMENTS_DIR=\"relative\"\n", ""},
        {"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const auto found = SalaryCsvExport::ParseUserDirs(c.text, "/home/u");
        if (*c.expected == '\0') {
            EXPECT_FALSE(found.has_value()) << c.text;
        } else {
            // Stops before the value is read below, since an empty optional must not be
            // dereferenced.
            ASSERT_TRUE(found.has_value()) << c.text;
            EXPECT_EQ(found->string(), c.expected);
        }
    }
}

} // namespace
