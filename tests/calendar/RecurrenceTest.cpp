/*
 * Checks recurrence on hand-picked events whose occurrences can be read off a calendar. Each event
 * is built from JSON texts, receives its rule, and is then asked through GetInstances for copies
 * of itself that touch a window of days, both ends included. The last argument narrows this to
 * occurrences that begin inside the window. Most results are compared as start texts, so a wrong
 * day is readable in the failure output. Frequencies 0 to 3 stand for daily, weekly, monthly and
 * yearly.
 */
#include "calendar/EventData.h"
#include "calendar/RecurrenceExpander.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Marrowgate::Data;

namespace {

// The result of Deserialize is dereferenced at once, so the JSON itself has to parse. An
// unreadable time inside it is allowed, and one test depends on that.
EventData Event(const char* start, const char* end, const RecurrenceRule& rule, bool wholeday = false) {
    EventData event = *Marrowgate::Json::Deserialize<EventData>(
        std::string("{\"_id\":\"9f1c2ab07e44\",\"_start\":\"") + start + "\",\"_end\":\"" + end + "\"}");
    event.SetWholeday(wholeday);
    event.SetRecurrenceRule(rule);
    return event;
}

// Keeps the order of the events, so comparing the texts also catches misplaced or doubled
// occurrences.
std::vector<std::string> Starts(const std::vector<EventData>& events) {
    std::vector<std::string> starts;
    for (const EventData& e : events) {
        starts.push_back(e.startText());
    }
    return starts;
}

RecurrenceRule Rule(int frequency, int interval) {
    return RecurrenceRule(frequency, interval);
}

// The entry's weekday is fixed at 6 because the expansion takes the weekday from the event's
// start; only the week number varies between tests.
RecurrenceRule NthWeekday(int weekNumber) {
    RecurrenceRule rule(2, 1);
    rule._daysOfTheWeek = {RecurrenceDayOfWeek(6, weekNumber)};
    return rule;
}

using Texts = std::vector<std::string>;

} // namespace

// Each month is worked out from the original 31st. Stepping from the previous occurrence instead
// would stay on the 29th after February.
TEST(Recurrence, MonthlyOnTheThirtyFirstClampsEachMonthFromTheStart) {
    const EventData event = Event("2024.01.31.09.00", "2024.01.31.10.00", Rule(2, 1));
    EXPECT_EQ(Starts(event.GetInstances(DateTime(2024, 1, 1), DateTime(2024, 5, 31), false)),
              (Texts{"2024.01.31.09.00", "2024.02.29.09.00", "2024.03.31.09.00", "2024.04.30.09.00",
                     "2024.05.31.09.00"}));
}

// April 2024 has Fridays on the 5th, 12th, 19th and 26th. It is left out altogether and does not
// fall back to the fourth one.
TEST(Recurrence, FifthFridaySkipsMonthsWithFourFridays) {
    const EventData event = Event("2024.03.29.18.00", "2024.03.29.20.00", NthWeekday(5));
    EXPECT_EQ(Starts(event.GetInstances(DateTime(2024, 3, 1), DateTime(2024, 12, 31), false)),
              (Texts{"2024.03.29.18.00", "2024.05.31.18.00", "2024.08.30.18.00", "2024.11.29.18.00"}));
}

TEST(Recurrence, NthWeekdayUsesTheStartsWeekdayAndTheEntrysWeekNumber) {
    // Saturday 9 March is the second Saturday; the entry asks for the third, so even the first month moves.
    const EventData event = Event("2024.03.09.10.00", "2024.03.09.11.00", NthWeekday(3));
    const auto instances = event.GetInstances(DateTime(2024, 3, 1), DateTime(2024, 4, 30), false);
    EXPECT_EQ(Starts(instances), (Texts{"2024.03.16.10.00", "2024.04.20.10.00"}));
    // This is the first occurrence, yet it is marked as a repeat, since 16 March is not the
    // event's own 9 March.
    EXPECT_TRUE(instances[0].IsRepeatInstance());
}

// No month can satisfy these numbers, so a search for the next match would never finish; the long
// window also checks that the expansion returns. A week number of -1 is not read as the last week.
TEST(Recurrence, WeekNumbersThatNameNoDayGiveNothingAndStop) {
    for (const int weekNumber : {0, 6, -1, 1000}) {
        const EventData event = Event("2024.03.09.10.00", "2024.03.09.11.00", NthWeekday(weekNumber));
        EXPECT_TRUE(event.GetInstances(DateTime(2024, 1, 1), DateTime(2030, 1, 1), false).empty())
            << weekNumber;
    }
}

// Each year is derived from the original date, so 2028 returns to the 29th after three years on
// the 28th.
TEST(Recurrence, YearlyOnLeapDayFallsToTheTwentyEighth) {
    const EventData event = Event("2024.02.29.00.00", "2024.02.29.00.00", Rule(3, 1), true);
    EXPECT_EQ(Starts(event.GetInstances(DateTime(2024, 1, 1), DateTime(2028, 12, 31), false)),
              (Texts{"2024.02.29.00.00", "2025.02.28.00.00", "2026.02.28.00.00", "2027.02.28.00.00",
                     "2028.02.29.00.00"}));
}

// The last day is included: 15 May still has its occurrence, and a window from the 16th is empty.
TEST(Recurrence, EndDateIsTheLastDayWithAnOccurrence) {
    RecurrenceRule rule = Rule(1, 1);
    rule._recurrenceEnd = RecurrenceEnd::FromLastDay(2024, 5, 15);
    const EventData event = Event("2024.05.01.09.00", "2024.05.01.17.00", rule);
    EXPECT_EQ(Starts(event.GetInstances(DateTime(2024, 4, 1), DateTime(2024, 6, 30), false)),
              (Texts{"2024.05.01.09.00", "2024.05.08.09.00", "2024.05.15.09.00"}));
    EXPECT_TRUE(event.GetInstances(DateTime(2024, 5, 16), DateTime(2024, 6, 30), false).empty());
}

TEST(Recurrence, AnOccurrenceBegunBeforeTheEndRunsIntoLaterWindows) {
    // A four-day block repeating weekly, ended on 10 May: the block of 8-11 May still shows on 11 May.
    RecurrenceRule rule = Rule(1, 1);
    rule._recurrenceEnd = RecurrenceEnd::FromLastDay(2024, 5, 10);
    const EventData event = Event("2024.05.01.00.00", "2024.05.04.00.00", rule, true);
    EXPECT_EQ(Starts(event.GetInstances(DateTime(2024, 5, 11), DateTime(2024, 5, 31), false)),
              (Texts{"2024.05.08.00.00"}));
    // By start nothing remains: the block of 8 May began before the window, and the next would
    // start on 15 May, after the rule's end.
    EXPECT_TRUE(event.GetInstances(DateTime(2024, 5, 11), DateTime(2024, 5, 31), true).empty());
}

// Three weekly occurrences from 1 January 2024 would be over by 15 January 2024, yet a window one
// year later still gives its four Mondays.
TEST(Recurrence, OccurrenceCountDoesNotLimitTheExpansion) {
    RecurrenceRule rule = Rule(1, 1);
    rule._recurrenceEnd = RecurrenceEnd(3);
    const EventData event = Event("2024.01.01.09.00", "2024.01.01.10.00", rule);
    EXPECT_EQ(event.GetInstances(DateTime(2025, 1, 1), DateTime(2025, 1, 31), false).size(),
              4u); // the Mondays of January 2025
}

TEST(Recurrence, CustomRulesHaveNoOccurrences) {
    RecurrenceRule twoWeekdays = Rule(0, 1);
    twoWeekdays._daysOfTheWeek = {RecurrenceDayOfWeek(2, 0), RecurrenceDayOfWeek(4, 0)};
    // Three different reasons make a rule custom here: several weekdays, a daily interval of 3,
    // and a frequency outside 0 to 3.
    for (const RecurrenceRule& rule : {twoWeekdays, Rule(0, 3), Rule(7, 1)}) {
        const EventData event = Event("2024.01.01.09.00", "2024.01.01.10.00", rule);
        EXPECT_TRUE(event.GetInstances(DateTime(2024, 1, 1), DateTime(2024, 12, 31), false).empty());
    }
    EventData plain = Event("2024.01.01.09.00", "2024.01.01.10.00", Rule(0, 1));
    // Without a rule GetInstances does not even return the event's own period, although the window
    // contains it.
    plain.ClearRecurrenceRules();
    EXPECT_TRUE(plain.GetInstances(DateTime(2024, 1, 1), DateTime(2024, 12, 31), false).empty());
}

TEST(Recurrence, OnlyTheEventsOwnPeriodKeepsThePlainIdentifier) {
    const EventData event = Event("2024.03.01.09.00", "2024.03.01.10.00", Rule(0, 1));
    const auto first = event.GetInstances(DateTime(2024, 3, 1), DateTime(2024, 3, 5), false);
    const auto again = event.GetInstances(DateTime(2024, 3, 1), DateTime(2024, 3, 5), false);
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first[0].id(), "9f1c2ab07e44");
    bool anySuffixDiffers = false;
    for (std::size_t i = 1; i < first.size(); ++i) {
        EXPECT_TRUE(first[i].IsRepeatInstance());
        // The identifier has 12 characters and "/RID=" adds 5, which makes 17; a suffix of 4
        // brings the total to 21.
        EXPECT_EQ(first[i].id().substr(0, 17), "9f1c2ab07e44/RID=");
        EXPECT_EQ(first[i].id().size(), 21u);
        EXPECT_EQ(first[i].GetEventIDWithoutRepeat(), "9f1c2ab07e44");
        // Any single suffix may come out the same twice, so only one difference among the four
        // repeats is asked for.
        anySuffixDiffers = anySuffixDiffers || first[i].id() != again[i].id();
    }
    EXPECT_TRUE(anySuffixDiffers); // suffixes are made anew on every expansion
    // Occurrences are full copies with their own period.
    EXPECT_EQ(first[3].period().startDay, 4);
    EXPECT_EQ(first[3].recurrenceRule()->_frequency, 0);
}

// Weekly steps from 1 to 3 March give blocks of 8 to 10 and 15 to 17 March. The length in days is
// kept, and the whole-day flag is carried into every copy.
TEST(Recurrence, ThreeDayWholeDayEventRepeatsAsThreeDayBlocks) {
    const EventData event = Event("2024.03.01.00.00", "2024.03.03.00.00", Rule(1, 1), true);
    const auto instances = event.GetInstances(DateTime(2024, 3, 10), DateTime(2024, 3, 20), false);
    ASSERT_EQ(instances.size(), 2u);
    EXPECT_EQ(instances[0].startText(), "2024.03.08.00.00"); // ends on the 10th, so it touches the window
    EXPECT_EQ(instances[0].endText(), "2024.03.10.00.00");
    EXPECT_EQ(instances[1].startText(), "2024.03.15.00.00");
    for (const EventData& e : instances) {
        EXPECT_EQ(e.period().GetTotalDays(), 3);
        EXPECT_TRUE(e.wholeday());
    }
}

// The event runs overnight, so the occurrence of 8 March touches the 9th but begins outside a
// window of that day alone.
TEST(Recurrence, ByStartLeavesOutOccurrencesBegunBeforeTheWindow) {
    const EventData night = Event("2024.03.01.22.00", "2024.03.02.06.00", Rule(1, 1));
    const auto touching = night.GetInstances(DateTime(2024, 3, 9), DateTime(2024, 3, 9), false);
    ASSERT_EQ(touching.size(), 1u);
    EXPECT_EQ(touching[0].startText(), "2024.03.08.22.00");
    EXPECT_TRUE(night.GetInstances(DateTime(2024, 3, 9), DateTime(2024, 3, 9), true).empty());
    EXPECT_EQ(night.GetInstances(DateTime(2024, 3, 8), DateTime(2024, 3, 8), true).size(), 1u);
}

TEST(Recurrence, MonthlyEventEndingAtMidnightKeepsEndingAtMidnight) {
    const EventData late = Event("2024.01.31.22.00", "2024.02.01.00.00", Rule(2, 1));
    // The January occurrence ends at 24:00 on the 31st and so does not touch 1 February. That
    // leaves 29 February, 31 March and 30 April.
    const auto instances = late.GetInstances(DateTime(2024, 2, 1), DateTime(2024, 4, 30), false);
    ASSERT_EQ(instances.size(), 3u);
    EXPECT_EQ(instances[0].startText(), "2024.02.29.22.00");
    EXPECT_EQ(instances[0].endText(), "2024.03.01.00.00");
    for (const EventData& e : instances) {
        EXPECT_TRUE(e.period().IsValid()) << e.startText() << " - " << e.endText();
        EXPECT_TRUE(e.period().IsEnd24());
        EXPECT_EQ(e.period().GetTotalDays(), 1);
    }
}

// March has 31 days and April adds 11, which gives 42 daily occurrences.
TEST(Recurrence, OldEventsJumpStraightToTheWindow) {
    const EventData daily = Event("1990.06.15.07.00", "1990.06.15.15.00", Rule(0, 1));
    const auto instances = daily.GetInstances(DateTime(2024, 3, 1), DateTime(2024, 4, 11), false);
    ASSERT_EQ(instances.size(), 42u);
    EXPECT_EQ(instances.front().startText(), "2024.03.01.07.00");
    EXPECT_EQ(instances.back().startText(), "2024.04.11.07.00");

    std::vector<Occurrence> occurrences;
    RecurrenceExpander::Expand(daily.period(), *daily.recurrenceRule(), DateTime(2024, 3, 1),
                               DateTime(2024, 3, 1), false, occurrences);
    ASSERT_EQ(occurrences.size(), 1u);
    // The index still counts from the event's first day after the jump. For a daily rule it is the
    // number of days between the two dates, here 12313.
    EXPECT_EQ(occurrences[0].index, DateTime(2024, 3, 1).DayNumber() - DateTime(1990, 6, 15).DayNumber());
}

// One unreadable time is enough; the end of this event can be read.
TEST(Recurrence, EventsWithoutReadableTimesHaveNoOccurrences) {
    const EventData broken = Event("garbage", "2024.03.01.10.00", Rule(0, 1));
    EXPECT_TRUE(broken.GetInstances(DateTime(2024, 1, 1), DateTime(2024, 12, 31), false).empty());
}

// Both window ends are included, so 1 April is found. A window that closes the day before the
// event starts gives nothing, as a series does not reach back before its start.
TEST(Recurrence, EveryTwoWeeksAndWindowsBeforeTheStart) {
    const EventData event = Event("2024.03.04.09.00", "2024.03.04.10.00", Rule(1, 2));
    EXPECT_EQ(Starts(event.GetInstances(DateTime(2024, 2, 1), DateTime(2024, 4, 1), false)),
              (Texts{"2024.03.04.09.00", "2024.03.18.09.00", "2024.04.01.09.00"}));
    EXPECT_TRUE(event.GetInstances(DateTime(2024, 2, 1), DateTime(2024, 3, 3), false).empty());
}
