/*
 * Checks how a Shift reads its break text, takes its editor defaults, resolves its color, turns
 * into a whole-day holiday and compares with another shift, and how an Office recognizes its own
 * shifts by their location text. The tests work on values in memory, and those that call
 * CreateNewShift hold a clock override for as long as they use the result. Tables of inputs print
 * the offending text or index on failure, so a broken row can be told from its neighbors.
 */
#include "salary/Shift.h"

#include "color/ColorTable.h"
#include "salary/Office.h"
#include "salary/SalaryTestSupport.h"

#include <gtest/gtest.h>
#include <string>

using namespace Marrowgate::Data;
using Talvorn::Platform::ScopedClockOverride;

TEST(Shift, BreakTimeParsing) {
    struct Case {
        const char* text;
        int minutes;
        bool active;
    };
    // Hours and minutes add up, so "2:05" is 2 * 60 + 5 = 125. Text with no colon, two colons,
    // letters or a minus sign counts as 0 minutes instead of raising an error, and a break of 0
    // minutes is inactive.
    const Case cases[] = {
        {"01:30", 90, true}, {"00:00", 0, false}, {"", 0, false},      {"90", 0, false},
        {"1:2:3", 0, false}, {"0:00", 0, false},  {"2:05", 125, true}, {"ab:cd", 0, false},
        {"-1:00", 0, false}, {"0:45", 45, true},
    };
    for (const Case& c : cases) {
        Shift shift;
        shift.breakTime = c.text;
        EXPECT_EQ(shift.breakTimeMinutes(), c.minutes) << c.text;
        EXPECT_EQ(shift.isBreakTimeActive(), c.active) << c.text;
    }
}

TEST(Shift, NewShiftForTheEditor) {
    // The override has to exist before CreateNewShift runs: the expected start text joins this
    // date with the default 08:00.
    ScopedClockOverride clock(SalaryTest::MakeClock(2024, 3, 5));
    const Shift shift = Shift::CreateNewShift("local_000", "Cafe");
    EXPECT_EQ(shift.GetTimeString(), "08:00 - 17:00");
    EXPECT_EQ(shift.eventData.startText(), "2024.03.05.08.00");
    EXPECT_FALSE(shift.eventData.wholeday());
    EXPECT_EQ(shift.eventData.calendarID(), "local_000");
    EXPECT_EQ(shift.eventData.GetLocationRawData(), "Cafe");
    EXPECT_EQ(shift.breakTime, "00:00");
    EXPECT_EQ(shift.eventColorName, "LightBlue");
    EXPECT_EQ(shift.eventColorID, 10000);
    EXPECT_FALSE(shift.salaryAmount().m_IsSpecified);
    EXPECT_FALSE(shift.isHoliday());
}

TEST(Shift, ColorIdFallsBackToTheStoredNameAndKeepsIt) {
    const ColorTable table({ColorData{10000, Color{}, "LightBlue"}, ColorData{10003, Color{}, "Red"}});
    Shift shift;
    shift.eventColorName = "Red";
    // No row of the table has id 77, so the lookup goes by the name "Red" and stores 10003 in the
    // shift. The last check depends on that stored id.
    shift.eventColorID = 77;
    EXPECT_EQ(shift.GetColorID(table), 10003);
    EXPECT_EQ(shift.eventColorID, 10003);
    shift.eventColorName = "LightBlue"; // a valid id wins over the name
    EXPECT_EQ(shift.GetColorID(table), 10003);
}

TEST(Shift, HolidayShiftIsWholeDay) {
    ScopedClockOverride clock(SalaryTest::MakeClock(2024, 3, 5));
    Shift shift = Shift::CreateNewShift("local_000", "Cafe");
    shift.SetIsHoliday(true);
    EXPECT_TRUE(shift.eventData.wholeday());
    EXPECT_TRUE(shift.eventData.period().wholeday);
    shift.SetIsHoliday(false);
    EXPECT_FALSE(shift.eventData.period().wholeday);
}

TEST(Shift, EqualityCoversEveryEditedField) {
    ScopedClockOverride clock(SalaryTest::MakeClock(2024, 3, 5));
    const Shift base = Shift::CreateNewShift("local_000", "Cafe");
    Shift copy = base;
    EXPECT_TRUE(copy.IsEqual(base));
    Shift target;
    Shift::Copy(base, target);
    EXPECT_TRUE(target.IsEqual(base));

    // Each edit is applied to a fresh copy of base and must move away from its value there, such
    // as "00:30" against "00:00". Specifying an amount of 0 counts as a change, because the
    // specified flag goes from false to true.
    const std::function<void(Shift&)> edits[] = {
        [](Shift& s) { s.breakTime = "00:30"; },
        [](Shift& s) { s.eventColorID = 10001; },
        [](Shift& s) { s.eventColorName = "Red"; },
        [](Shift& s) { s.eventData.SetTitle("Late"); },
        [](Shift& s) { s.salaryAmount().SetSpecifiedAmount(true, 0); },
        [](Shift& s) { s.SetIsHoliday(true); },
    };
    for (std::size_t i = 0; i < std::size(edits); ++i) {
        Shift edited = base;
        edits[i](edited);
        EXPECT_FALSE(edited.IsEqual(base)) << "edit " << i;
    }
}

TEST(Office, IsMyShiftMatchesTheOfficeNameOfTheLocation) {
    const Office office("Cafe");
    struct Case {
        const char* location;
        bool mine;
    };
    // The part before the first semicolon must equal the office name in full and in case: "Cafe2"
    // only shares a prefix, and "cafe" differs in its first letter.
    const Case cases[] = {
        {"Cafe", true}, {"Cafe;BT=30;", true}, {"Cafe2;BT=30;", false}, {"", false}, {"cafe", false},
    };
    for (const Case& c : cases) {
        Shift shift;
        shift.eventData.SetLocationRawData(c.location);
        EXPECT_EQ(office.IsMyShift(shift), c.mine) << c.location;
    }
    Shift unnamed;
    EXPECT_FALSE(Office("").IsMyShift(unnamed));
    // One matching shift is enough, and it stands second so that the search has to go past a shift
    // that does not match.
    EXPECT_TRUE(office.ExistMyShift({unnamed, [] {
                                         Shift s;
                                         s.eventData.SetLocationRawData("Cafe;BT=0;");
                                         return s;
                                     }()}));
    EXPECT_FALSE(office.ExistMyShift({unnamed}));
}
