/*
 * Pins down the date arithmetic of Period and PeriodParam with fixed dates: which days a period
 * covers, when it is valid, how it moves, and which labels it gives. Make fills a Period field by
 * field, so an expected period can be written out and compared through Period::Equal without any
 * text parsing. Results that depend on the current time or on display texts need a scoped
 * override, which has to exist before the Period call that uses it.
 */
#include "calendar/Period.h"

#include "FakeTextSource.h"
#include "calendar/PeriodParam.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>
#include <memory>

using namespace Marrowgate::Data;
using Talvorn::Platform::FixedClock;
using Talvorn::Platform::ScopedClockOverride;
using Talvorn::Platform::ScopedTextSourceOverride;

namespace {

// Takes the start and then the end, each as year, month, day, hour, minutes. Nothing is checked or
// normalised here, so a test can also build a period that ends before it starts.
Period Make(int sy, int sm, int sd, int sh, int smin, int ey, int em, int ed, int eh, int emin,
            bool wholeday = false) {
    Period p;
    p.startYear = sy;
    p.startMonth = sm;
    p.startDay = sd;
    p.startHour = sh;
    p.startMinutes = smin;
    p.endYear = ey;
    p.endMonth = em;
    p.endDay = ed;
    p.endHour = eh;
    p.endMinutes = emin;
    p.wholeday = wholeday;
    return p;
}

} // namespace

// A timed period ending at 00:00 on a later date counts as ending at 24:00 of the day before. 31
// January 22:00 to 1 February 00:00 therefore covers one day, while endDateTime still reports 1
// February and the span is two hours.
TEST(Period, EndingAtMidnightClosesThePreviousDay) {
    const Period p = Make(2024, 1, 31, 22, 0, 2024, 2, 1, 0, 0);
    EXPECT_TRUE(p.IsEnd24());
    EXPECT_EQ(p.endDateTimeByDay(), DateTime(2024, 1, 31));
    EXPECT_EQ(p.GetTotalDays(), 1);
    EXPECT_EQ(p.endDateTime(), DateTime(2024, 2, 1));
    EXPECT_DOUBLE_EQ(p.timeSpan().TotalHours(), 2.0);

    // Whole-day periods and same-day periods never use the rule; neither does an end at 00:01.
    EXPECT_FALSE(Make(2024, 1, 31, 0, 0, 2024, 2, 1, 0, 0, true).IsEnd24());
    // Both dates of a whole-day period are covered, so 31 January to 1 February makes 2 days.
    EXPECT_EQ(Make(2024, 1, 31, 0, 0, 2024, 2, 1, 0, 0, true).GetTotalDays(), 2);
    EXPECT_FALSE(Make(2024, 1, 31, 22, 0, 2024, 2, 1, 0, 1).IsEnd24());
    EXPECT_EQ(Make(2024, 1, 31, 22, 0, 2024, 2, 1, 0, 1).GetTotalDays(), 2);
    EXPECT_FALSE(Make(2024, 2, 1, 0, 0, 2024, 2, 1, 0, 0).IsEnd24());
}

TEST(Period, Validity) {
    struct Case {
        Period period;
        bool valid;
        const char* what;
    };
    // Dates are compared first, year before month before day. The times decide only when both
    // dates are equal and the period is not whole-day, so 22:00 to 06:00 is fine overnight but
    // 10:00 to 09:00 on one day is not.
    const Case cases[] = {
        {Make(2024, 2, 1, 10, 0, 2024, 1, 31, 12, 0), false, "ends on an earlier date"},
        {Make(2024, 2, 1, 10, 0, 2024, 2, 1, 9, 0), false, "same day, end before start"},
        {Make(2024, 2, 1, 10, 0, 2024, 2, 1, 9, 0, true), true, "same, but whole-day"},
        {Make(2024, 2, 1, 22, 0, 2024, 2, 2, 6, 0), true, "overnight"},
        {Make(2024, 2, 1, 10, 0, 2024, 2, 1, 10, 0), true, "zero length"},
        {Make(2023, 12, 31, 10, 0, 2024, 1, 1, 9, 0), true, "across the year, year compared first"},
        {Make(2024, 3, 1, 10, 0, 2024, 2, 29, 11, 0), false, "month compared before day"},
        {Period(), false, "no start and no end"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.period.IsValid(), c.valid) << c.what;
    }
}

// The start moves to the next full hour, even from an exact one (0:00 gives 1:00), and the end
// comes an hour later. Neither may leave the day: at 22:05 the end would be 24:00 and becomes
// 23:59, and at 23:50 the start stays at 23:00.
TEST(Period, SetTimesNearFollowsTheCurrentHour) {
    struct Case {
        int hour;
        int minute;
        int startHour;
        int endHour;
        int endMinutes;
    };
    const Case cases[] = {
        {21, 30, 22, 23, 0}, {22, 5, 23, 23, 59}, {23, 50, 23, 23, 59}, {0, 0, 1, 2, 0}, {9, 59, 10, 11, 0}};
    for (const Case& c : cases) {
        // Each case gets its own clock for the length of one pass. Its date, 5 May, differs from
        // the period's dates, so a date taken from the clock would show in the day checks below.
        ScopedClockOverride clock(std::make_shared<FixedClock>(DateTime(2024, 5, 5, c.hour, c.minute)));
        Period p = Make(2024, 1, 2, 5, 5, 2024, 1, 3, 6, 6);
        p.SetTimesNear();
        EXPECT_EQ(p.startHour, c.startHour) << c.hour << ":" << c.minute;
        EXPECT_EQ(p.startMinutes, 0);
        EXPECT_EQ(p.endHour, c.endHour);
        EXPECT_EQ(p.endMinutes, c.endMinutes);
        EXPECT_EQ(p.startDay, 2); // dates are not touched
        EXPECT_EQ(p.endDay, 3);
    }
}

// Only the date of the argument is used. Its 07:00 is dropped, and the clock's 14:10 leads to
// 15:00 to 16:00 on 29 February.
TEST(Period, FromADateTimeIsOneTimedDayNearNow) {
    ScopedClockOverride clock(std::make_shared<FixedClock>(DateTime(2024, 5, 5, 14, 10)));
    const Period p(DateTime(2024, 2, 29, 7, 0));
    EXPECT_TRUE(Period::Equal(p, Make(2024, 2, 29, 15, 0, 2024, 2, 29, 16, 0)));
}

TEST(Period, ShiftByStartDateKeepsTheCoveredDays) {
    // Three-day whole-day block moved across a month end.
    Period block = Make(2024, 1, 30, 0, 0, 2024, 2, 1, 0, 0, true);
    // 2024 is a leap year, so three days from 28 February are the 28th, the 29th and 1 March.
    block.ShiftByStartDate(2024, 2, 28);
    EXPECT_TRUE(Period::Equal(block, Make(2024, 2, 28, 0, 0, 2024, 3, 1, 0, 0, true)));
    EXPECT_EQ(block.GetTotalDays(), 3);

    // Overnight shift keeps ending the next morning.
    Period night = Make(2024, 1, 31, 22, 0, 2024, 2, 1, 6, 0);
    night.ShiftByStartDate(2024, 2, 29);
    EXPECT_TRUE(Period::Equal(night, Make(2024, 2, 29, 22, 0, 2024, 3, 1, 6, 0)));

    // Ending at 24 stays ending at 24: the end date stays one day past the last covered day instead of
    // falling onto the start day (which would make the period end before it starts).
    Period late = Make(2024, 1, 31, 22, 0, 2024, 2, 1, 0, 0);
    late.ShiftByStartDate(2024, 2, 29);
    EXPECT_TRUE(Period::Equal(late, Make(2024, 2, 29, 22, 0, 2024, 3, 1, 0, 0)));
    EXPECT_TRUE(late.IsValid());
    EXPECT_EQ(late.GetTotalDays(), 1);
}

TEST(Period, AddDaysMovesBothDates) {
    Period p = Make(2024, 2, 28, 9, 0, 2024, 2, 29, 18, 0);
    p.AddDays(2);
    EXPECT_TRUE(Period::Equal(p, Make(2024, 3, 1, 9, 0, 2024, 3, 2, 18, 0)));
    // Going back from 1 March 2024 to 1 March 2023 passes 29 February 2024, hence 366 days and not
    // 365.
    p.AddDays(-366);
    EXPECT_TRUE(Period::Equal(p, Make(2023, 3, 1, 9, 0, 2023, 3, 2, 18, 0)));

    // A period without dates must stay without dates; adding days may not turn the null markers
    // into a real day.
    Period none;
    none.AddDays(3);
    EXPECT_TRUE(none.IsAllNull());
}

// Start and end are marked null separately, and IsAllNull holds only once both are.
TEST(Period, NullMarkersAndCopies) {
    Period p = Make(2024, 1, 1, 9, 0, 2024, 1, 1, 10, 0);
    EXPECT_FALSE(p.IsStartNull());
    p.SetEndNull();
    EXPECT_TRUE(p.IsEndNull());
    EXPECT_FALSE(p.IsAllNull());
    p.SetStartNull();
    EXPECT_TRUE(p.IsAllNull());

    const Period source = Make(2024, 1, 1, 9, 0, 2024, 1, 2, 10, 0, true);
    Period copy;
    Period::Copy(source, copy);
    EXPECT_TRUE(Period::Equal(source, copy));
    // A change of one minute in the copy is enough to break equality, which also shows that the
    // source did not change along with it.
    copy.endMinutes = 1;
    EXPECT_FALSE(Period::Equal(source, copy));
    EXPECT_TRUE(Period::Equal(source.Clone(), source));
}

// The expected day labels carry a pattern name in front of the date, so they pin the chosen
// pattern as well as the day. Times are padded to two digits.
TEST(Period, Labels) {
    ScopedTextSourceOverride texts(TalvornTest::MakeEnglishTexts());
    const Period timed = Make(2024, 3, 9, 7, 5, 2024, 3, 10, 18, 30);
    EXPECT_EQ(timed.startTimeString(), "07:05");
    EXPECT_EQ(timed.endTimeString(), "18:30");
    EXPECT_EQ(timed.timeSpanStringHorizontal(), "07:05 - 18:30");
    EXPECT_EQ(timed.timeSpanStringByDay(), "yyyyMMMd:2024-3-9 - yyyyMMMd:2024-3-10");
    EXPECT_EQ(timed.periodStringByDate(), timed.timeSpanStringByDay());

    // The times are still set here, so this shows that the whole-day flag takes precedence over
    // them.
    Period wholeday = timed;
    wholeday.wholeday = true;
    EXPECT_EQ(wholeday.timeSpanStringHorizontal(), "All day");
    EXPECT_EQ(Period().periodStringByDate(), "All periods");
}

// A year and month cover the whole month, a single date is both start and end, and six numbers
// give the two ends directly. The end day 2023-02-30 does not exist and becomes 28 February.
TEST(PeriodParam, ThreeWaysToDescribeDays) {
    const PeriodParam month(2024, 2);
    EXPECT_EQ(month.start(), DateTime(2024, 2, 1));
    EXPECT_EQ(month.end(), DateTime(2024, 2, 29));
    EXPECT_EQ(month.ed(), 29);

    const PeriodParam day(DateTime(2024, 2, 29));
    EXPECT_EQ(day.start(), day.end());
    EXPECT_EQ(day.sd(), 29);

    const PeriodParam range(2024, 1, 31, 2023, 2, 30); // an inverted range covers nothing; bad days clamp
    EXPECT_EQ(range.end(), DateTime(2023, 2, 28));
    EXPECT_EQ(range.ed(), 28);
}
