/*
 * Checks the tick-based date and time type: conversion between fields and ticks, weekday, month
 * and year arithmetic, spans and limits. Values run from year 1 to the last tick of year 9999. The
 * plain constructor and the Add methods throw when a result would leave that range, TryCreate
 * returns an empty optional instead, and FromFieldsClamped pulls every field into range. The
 * leap-day cases are spread over the tests because month lengths affect nearly all of these paths.
 */
#include "platform/DateTime.h"

#include <gtest/gtest.h>
#include <stdexcept>

using Talvorn::Platform::DateTime;
using Talvorn::Platform::TimeSpan;

namespace {

// Leaves out seconds, so the expected values built with it lie on whole minutes.
DateTime D(int y, int m, int d, int h = 0, int mi = 0) {
    return DateTime(y, m, d, h, mi);
}

} // namespace

TEST(DateTime, TicksCountFromYearOneInHundredNanoseconds) {
    // Tick 0 is midnight on 1 January of year 1, which makes 2 January exactly one day of ticks.
    EXPECT_EQ(DateTime().Ticks(), 0);
    EXPECT_EQ(D(1, 1, 2).Ticks(), TimeSpan::TicksPerDay);
    // The Unix epoch and the last representable tick are fixed points of the format.
    EXPECT_EQ(D(1970, 1, 1).Ticks(), 621355968000000000LL);
    EXPECT_EQ(DateTime::MaxValue().Ticks(), 3155378975999999999LL);
    EXPECT_EQ(DateTime::MaxValue().ToString(), "9999-12-31 23:59:59.9999999");
}

TEST(DateTime, FieldsRoundTripOverTheWholeRange) {
    // Covers both ends of the range and the century rule: 1600 and 2000 have a 29 February, while
    // 1 March 1900 directly follows the 28th. The values carry no seconds, because the rebuild
    // below passes on only hour and minute.
    for (const DateTime value : {D(1, 1, 1), D(1600, 2, 29, 23, 59), D(1900, 3, 1), D(2000, 2, 29, 12, 30),
                                 D(2024, 12, 31, 7, 5), D(9999, 12, 31, 23, 59)}) {
        const auto civil = value.GetCivilDate();
        EXPECT_EQ(DateTime(civil.year, civil.month, civil.day, value.Hour(), value.Minute()), value) << value;
    }
}

TEST(DateTime, WeekdayIsZeroForSunday) {
    EXPECT_EQ(D(1, 1, 1).DayOfWeek(), 1); // a Monday
    EXPECT_EQ(D(2024, 3, 10).DayOfWeek(), 0);
    EXPECT_EQ(D(2024, 3, 16).DayOfWeek(), 6);
    EXPECT_EQ(D(2025, 1, 1).DayOfWeek(), 3);
    EXPECT_EQ(D(2000, 2, 29).DayOfWeek(), 2);
}

TEST(DateTime, AddMonthsClampsEachTimeFromTheStartingDate) {
    struct Case {
        DateTime from;
        int months;
        DateTime expected;
    };
    // The day is clamped only after the month has moved, and the time of day is kept. Going back
    // 13 months from January 2024 crosses two year boundaries and gives December 2022.
    const Case cases[] = {
        {D(2024, 1, 31, 9, 30), 1, D(2024, 2, 29, 9, 30)},
        {D(2023, 1, 31), 1, D(2023, 2, 28)},
        {D(2024, 1, 31), 2, D(2024, 3, 31)}, // not carried: 31 Jan + 2 months is 31 Mar, not 29 Mar
        {D(2024, 1, 31), 3, D(2024, 4, 30)},
        {D(2024, 3, 31), -1, D(2024, 2, 29)},
        {D(2024, 12, 15), 1, D(2025, 1, 15)},
        {D(2024, 1, 15), -13, D(2022, 12, 15)},
        {D(2024, 5, 31), 0, D(2024, 5, 31)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.from.AddMonths(c.months), c.expected) << c.from << " + " << c.months;
    }
}

TEST(DateTime, AddYearsTurnsLeapDayIntoTwentyEighthOfFebruary) {
    EXPECT_EQ(D(2024, 2, 29).AddYears(1), D(2025, 2, 28));
    EXPECT_EQ(D(2024, 2, 29).AddYears(4), D(2028, 2, 29));
    // 1924 is a leap year, so the 29th survives. 2100 is not, so the next line falls back to the
    // 28th.
    EXPECT_EQ(D(2024, 2, 29).AddYears(-100), D(1924, 2, 29));
    EXPECT_EQ(D(2000, 2, 29).AddYears(100), D(2100, 2, 28));
}

TEST(DateTime, SubtractionGivesFractionalDaysHoursAndMinutes) {
    const TimeSpan span = D(2024, 3, 2, 12, 0) - D(2024, 3, 1, 0, 0);
    EXPECT_DOUBLE_EQ(span.TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 36.0);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), 2160.0);
    // Days and Hours are the separate parts of the span, 1 day and 12 hours, whereas the Total
    // methods express the whole span in one unit, here 36 hours.
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 12);

    const TimeSpan back = D(2024, 3, 1, 0, 0) - D(2024, 3, 1, 0, 45);
    EXPECT_DOUBLE_EQ(back.TotalMinutes(), -45.0);
    EXPECT_DOUBLE_EQ(back.TotalHours(), -0.75);
}

TEST(DateTime, MovingOutsideYearsOneToNineThousandNineHundredNinetyNineThrows) {
    EXPECT_THROW(D(9999, 12, 31).AddDays(1), std::out_of_range);
    EXPECT_THROW(D(1, 1, 1).AddMinutes(-1), std::out_of_range);
    EXPECT_THROW(D(9999, 12, 1).AddMonths(1), std::out_of_range);
    EXPECT_THROW(D(2024, 1, 1).AddYears(8000), std::out_of_range);
    // This amount is far beyond any tick count. It has to be refused while still a double, since
    // converting an out-of-range double to an integer is undefined behaviour.
    EXPECT_THROW(D(2024, 1, 1).AddSeconds(1e300), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0), std::out_of_range);
    EXPECT_FALSE(DateTime::TryCreate(0, 1, 1).has_value());
    EXPECT_EQ(DateTime::TryCreate(2024, 2, 29), D(2024, 2, 29));
}

TEST(DateTime, ClampedConstructionTakesAnyIntegers) {
    // Month 13 becomes 12 first, which then allows day 40 to become 31. Hour 25 and minute 61 are
    // limited on their own to 23 and 59, with no carry into the next field.
    EXPECT_EQ(DateTime::FromFieldsClamped(2024, 13, 40, 25, 61), D(2024, 12, 31, 23, 59));
    EXPECT_EQ(DateTime::FromFieldsClamped(2023, 2, 31), D(2023, 2, 28));
    EXPECT_EQ(DateTime::FromFieldsClamped(-1, -1, -1, -1, -1), D(1, 1, 1));
    EXPECT_EQ(DateTime::FromFieldsClamped(20000, 6, 15), D(9999, 6, 15));
}

TEST(DateTime, SecondsAreRoundedToTheNearestTick) {
    EXPECT_EQ(D(2024, 3, 1, 9, 0).AddSeconds(-43200), D(2024, 2, 29, 21, 0));
    // A tick is 100 nanoseconds, so this is 1.2 ticks and adds exactly one.
    EXPECT_EQ(D(2024, 3, 1).AddSeconds(0.00000012).Ticks(), D(2024, 3, 1).Ticks() + 1);
    // 31 days of January plus 29 of February make 1 March day 61.
    EXPECT_EQ(D(2024, 3, 1).DayOfYear(), 61);
}
