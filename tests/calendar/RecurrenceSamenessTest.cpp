// The expansion jumps to the first occurrence that can touch the window. These tests hold it against the
// plain walk that starts at occurrence 0 and stops at the first occurrence starting after the window, over
// many random events, rules, rule ends and windows.

#include "calendar/EventData.h"
#include "calendar/RecurrenceExpander.h"
#include "calendar/Util.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace Marrowgate::Data;

namespace {

// The plain walk, written against the date-time form of the day span. Week numbers outside 1..5 are left
// out: the walk would never end for them (no month has such a day), and the expansion gives nothing.
std::vector<Occurrence> Walk(const Period& base, const RecurrenceRule& rule, DateTime start, DateTime end,
                             bool by_start) {
    std::vector<Occurrence> result;
    // The loop below ends only at an occurrence that starts after the window, so input that has no
    // occurrences must be answered before it.
    if (rule.isCustom() || base.IsStartNull() || base.IsEndNull()) {
        return result;
    }
    // The rule's last day limits where an occurrence may start, not how far it may run. With a
    // window of 11 to 31 May and a last day of 10 May the range turns into 11 to 10 May: a block
    // of 8 to 11 May still counts, because it starts by the 10th and reaches the 11th, while one
    // starting on 15 May does not.
    DateTime effectiveEnd = end;
    if (int y = 0, m = 0, d = 0; rule.GetEndDate(y, m, d)) {
        effectiveEnd = std::min(end, DateTime::FromFieldsClamped(y, m, d));
    }
    for (int64_t i = 0;; ++i) {
        const std::optional<Period> occurrence = RecurrenceExpander::GetOccurrence(base, rule, i);
        // A month without the wanted weekday, such as a fifth Friday, uses up its index but does
        // not end the walk. Indexes in the result can therefore have gaps.
        if (!occurrence) {
            continue;
        }
        const DateTime occurrenceStart = occurrence->startDateTimeByDay();
        // Stopping here relies on later indexes starting later. The comparison uses the window's
        // end; occurrences past the rule's last day are still built and are then turned down by
        // the overlap check.
        if (occurrenceStart > end) {
            break;
        }
        // With by_start an occurrence shrinks to its first day, so one that began before the
        // window no longer touches it.
        const DateTime occurrenceEnd = by_start ? occurrenceStart : occurrence->endDateTimeByDay();
        if (Util::CheckPeriodOverlap(occurrenceStart, occurrenceEnd, start, effectiveEnd)) {
            result.push_back(Occurrence{i, *occurrence});
        }
    }
    return result;
}

// Makes random events, rules and windows from one seeded generator. All draws share its state, so
// adding, removing or reordering a draw changes every case after it. The same seed repeats a run,
// but standard libraries may map the generator's output to ranges differently, so case numbers
// need not agree between them.
class RandomCases {
public:
    explicit RandomCases(unsigned seed) : m_Random(seed) {}

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_Random); }
    // Draws from 1 to 100, so 0 would never hit and 100 would on every call.
    bool Chance(int percent) { return Between(1, 100) <= percent; }

    // Start days lean towards the days that clamp: the 29th to 31st and 29 February.
    DateTime StartDay() {
        const int year = Between(1988, 2030);
        const int kind = Between(0, 9);
        if (kind == 0) {
            // Rounding down to a multiple of 4 gives a leap year throughout 1988 to 2030, the year
            // 2000 included: 2030 becomes 2028.
            const int leapYear = year - year % 4;
            return DateTime(leapYear, 2, 29);
        }
        const int month = Between(1, 12);
        const int last = DateTime::DaysInMonth(year, month);
        // Kinds 1 to 4 choose from the 29th onwards. In a February of 28 days the lower bound
        // drops to 28, because the distribution requires low not to exceed high.
        const int day = kind <= 4 ? Between(std::min(29, last), last) : Between(1, last);
        return DateTime(year, month, day);
    }

    // Every timed period made here ends no earlier than it starts; each branch below picks its
    // span and end time so that this holds.
    Period EventPeriod() {
        const DateTime startDay = StartDay();
        Period p;
        p.startYear = startDay.Year();
        p.startMonth = startDay.Month();
        p.startDay = startDay.Day();
        p.startHour = Between(0, 23);
        p.startMinutes = Between(0, 3) * 15;
        int spanDays = 0;
        switch (Between(0, 5)) {
        case 0: // ends at 24
            // At least one day is needed, since 00:00 on the start day itself would lie before
            // most starts.
            spanDays = Between(1, 3);
            p.endHour = 0;
            p.endMinutes = 0;
            break;
        case 1: // overnight
            spanDays = 1;
            p.endHour = Between(0, 12);
            p.endMinutes = 30;
            break;
        case 2: // multi-day, longer than a week at times
            spanDays = Between(2, 20);
            p.endHour = Between(0, 23);
            p.endMinutes = 0;
            break;
        default: // same day
            // Start minutes are at most 45, so an end at 45 minutes past the same or a later hour
            // never precedes the start. A start at 23:45 gives a zero-length event.
            p.endHour = std::min(23, p.startHour + Between(0, 3));
            p.endMinutes = 45;
            break;
        }
        const DateTime endDay = startDay.AddDays(spanDays);
        p.endYear = endDay.Year();
        p.endMonth = endDay.Month();
        p.endDay = endDay.Day();
        // Chosen independently of the times, so whole-day events also occur with hours other than
        // 0 and with an end at midnight.
        p.wholeday = Chance(25);
        return p;
    }

    // Needs the event, because the weekday entry and the rule's last day are derived from its
    // start. The cases give two draws in eight to the monthly weekday rule and one to a free mix.
    RecurrenceRule Rule(const Period& base) {
        RecurrenceRule rule;
        switch (Between(0, 7)) {
        case 0:
            rule = RecurrenceRule(0, 1);
            break;
        case 1:
            rule = RecurrenceRule(1, 1);
            break;
        case 2:
            rule = RecurrenceRule(1, 2);
            break;
        case 3:
            rule = RecurrenceRule(2, 1);
            break;
        case 4:
        case 5: {
            rule = RecurrenceRule(2, 1);
            const DateTime start = base.startDateTimeByDay();
            // Mostly the start's own week number, as the app makes it; sometimes another one.
            const int weekNumber = Chance(70) ? Util::GetWeekNumberOfDOW(start) : Between(1, 5);
            rule._daysOfTheWeek = {RecurrenceDayOfWeek(Util::ConvertDOW(start.DayOfWeek()), weekNumber)};
            break;
        }
        case 6:
            rule = RecurrenceRule(3, 1);
            break;
        default:
            // This mix can also produce custom rules, for example daily with an interval of 3. For
            // those both the expansion and the walk have to come out empty.
            rule = RecurrenceRule(Between(0, 3), Between(1, 3));
            if (Chance(50)) {
                rule._daysOfTheWeek = {RecurrenceDayOfWeek(2, 1), RecurrenceDayOfWeek(4, 2)};
            }
            break;
        }
        if (Chance(40)) {
            // The offset starts at -30, so some rules end before the event itself begins.
            const DateTime last = base.startDateTimeByDay().AddDays(Between(-30, 3000));
            rule._recurrenceEnd = RecurrenceEnd::FromLastDay(last.Year(), last.Month(), last.Day());
        } else if (Chance(10)) {
            // An end given as a count does not limit the expansion. These cases check that it is
            // ignored in the comparison too.
            rule._recurrenceEnd = RecurrenceEnd(Between(1, 10));
        }
        return rule;
    }

    void Window(const Period& base, DateTime& start, DateTime& end) {
        const DateTime eventStart = base.startDateTimeByDay();
        const int kind = Between(0, 9);
        if (kind == 0) {
            start = eventStart.AddDays(Between(-60, 5)); // around the event's own start
        } else if (kind == 1) {
            start = eventStart.AddDays(Between(-4000, -100)); // before it began
        } else {
            start = eventStart.AddDays(Between(0, 12000)); // up to thirty years later
        }
        // Adding 41 gives a window of 42 days with both ends included. The other range starts at
        // -2, so a few windows end before they start.
        end = start.AddDays(Chance(60) ? 41 : Between(-2, 400));
    }

private:
    std::mt19937 m_Random;
};

void ExpectSame(const std::vector<Occurrence>& fast, const std::vector<Occurrence>& walked,
                const std::string& what) {
    // A failed ASSERT leaves only this helper, so the calling test goes on with its next case.
    // Checking the sizes first keeps the indexing below within both lists.
    ASSERT_EQ(fast.size(), walked.size()) << what;
    for (std::size_t i = 0; i < fast.size(); ++i) {
        ASSERT_EQ(fast[i].index, walked[i].index) << what << " #" << i;
        ASSERT_TRUE(Period::Equal(fast[i].period, walked[i].period)) << what << " #" << i;
    }
}

std::string Describe(const Period& p, const RecurrenceRule& rule, DateTime start, DateTime end,
                     bool by_start) {
    return "start " + p.startDateTime().ToString() + " end " + p.endDateTime().ToString() +
           (p.wholeday ? " wholeday" : "") + " freq " + std::to_string(rule._frequency) + "/" +
           std::to_string(rule._interval) + " weekdays " + std::to_string(rule._daysOfTheWeek.size()) +
           " end '" + rule._recurrenceEnd._endDate + "' window " + start.ToString() + " .. " +
           end.ToString() + (by_start ? " by_start" : "");
}

} // namespace

TEST(RecurrenceSameness, FastExpansionEqualsThePlainWalk) {
    RandomCases random(20240229);
    // Counts expansions, not cases: 4000 cases run once for each by_start value, which makes 8000
    // the upper limit.
    int nonEmpty = 0;
    for (int n = 0; n < 4000; ++n) {
        const Period base = random.EventPeriod();
        const RecurrenceRule rule = random.Rule(base);
        DateTime start, end;
        random.Window(base, start, end);
        for (const bool by_start : {false, true}) {
            std::vector<Occurrence> fast;
            RecurrenceExpander::Expand(base, rule, start, end, by_start, fast);
            const std::vector<Occurrence> walked = Walk(base, rule, start, end, by_start);
            ExpectSame(fast, walked, Describe(base, rule, start, end, by_start));
            nonEmpty += fast.empty() ? 0 : 1;
        }
    }
    // The cases must exercise real occurrences, not only empty windows.
    EXPECT_GT(nonEmpty, 3000);
}

// With windows of a single day, each day of the range is both the first and the last of a window,
// which is where a jump to the wrong first occurrence would lose or add one.
TEST(RecurrenceSameness, EveryDayOfALongRangeAsAOneDayWindow) {
    // Day by day across four years (two leap days), for each class, from a start on the 31st and on 29
    // February.
    for (const char* start : {"2023.01.31.22.00", "2024.02.29.09.00"}) {
        for (int kind = 0; kind < 6; ++kind) {
            EventData event = *Marrowgate::Json::Deserialize<EventData>(
                std::string("{\"_start\":\"") + start + "\",\"_end\":\"" + start + "\"}");
            // Start and end texts are the same, so the event has no length until its end hour is
            // moved; it stays within one day.
            event.ChangeEndHour(23);
            // Kinds 3 and 4 both begin as plain monthly rules, and kind 4 gets its weekday entry
            // below.
            RecurrenceRule rule = kind == 0   ? RecurrenceRule(0, 1)
                                  : kind == 1 ? RecurrenceRule(1, 1)
                                  : kind == 2 ? RecurrenceRule(1, 2)
                                  : kind == 5 ? RecurrenceRule(3, 1)
                                              : RecurrenceRule(2, 1);
            if (kind == 4) {
                // Only the week number of the entry matters here, as the weekday comes from the
                // event's start. 31 January 2023 is a fifth Tuesday and 29 February 2024 a fifth
                // Thursday, so both starts belong to their own series.
                rule._daysOfTheWeek = {RecurrenceDayOfWeek(1, 5)};
            }
            // The days begin before either event does, so windows that must stay empty are covered
            // as well.
            for (DateTime day(2022, 12, 1); day < DateTime(2027, 1, 1); day = day.AddDays(1)) {
                for (const bool by_start : {false, true}) {
                    std::vector<Occurrence> fast;
                    RecurrenceExpander::Expand(event.period(), rule, day, day, by_start, fast);
                    ExpectSame(fast, Walk(event.period(), rule, day, day, by_start),
                               Describe(event.period(), rule, day, day, by_start));
                }
            }
        }
    }
}

TEST(RecurrenceSameness, InstancesCarryTheExpandedPeriods) {
    RandomCases random(7);
    for (int n = 0; n < 300; ++n) {
        const Period base = random.EventPeriod();
        const RecurrenceRule rule = random.Rule(base);
        DateTime start, end;
        random.Window(base, start, end);
        EventData event;
        event.SetId("abcdef012345");
        event.SetupDate(base);
        event.SetRecurrenceRule(rule);
        const auto instances = event.GetInstances(start, end, false);
        // Walks from the event's own period, not from base, so both sides start from what
        // SetupDate stored.
        const auto walked = Walk(event.period(), rule, start, end, false);
        ASSERT_EQ(instances.size(), walked.size());
        for (std::size_t i = 0; i < instances.size(); ++i) {
            const Period& p = walked[i].period;
            ASSERT_TRUE(Period::Equal(instances[i].period(), p));
            // The texts read back as the same period.
            const EventData reread =
                *Marrowgate::Json::Deserialize<EventData>(Marrowgate::Json::Serialize(instances[i]));
            ASSERT_TRUE(Period::Equal(reread.period(), p));
            // Whether an instance is a repeat depends on its period, not on its index. When the
            // rule's week number differs from the start's, even occurrence 0 lies on another day
            // and counts as a repeat.
            ASSERT_EQ(instances[i].IsRepeatInstance(), !Period::Equal(p, event.period()));
        }
    }
}
