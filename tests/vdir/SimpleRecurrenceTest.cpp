// The store's own expansion of common RRULEs must give exactly the instances libical's iterator gives.

#include "desktop/vdir/SimpleRecurrence.h"

#include "platform/CivilCalendar.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Talvorn::Testing::Vdir {
namespace {

using Platform::Desktop::SimpleRecurrence;

// Expands the same rule and DTSTART twice, through libical's iterator and through
// SimpleRecurrence::Expand, and compares the two ordered lists of iCalendar strings. Both helpers
// stop at the same last day, without which an endless rule such as FREQ=DAILY would have no common
// end. Each rule is compared from its beginning and then from a later day, and a second test names
// rules that Supports must refuse.
std::vector<std::string> WithLibical(const icalrecurrencetype& rule, icaltimetype start, int64_t lastDay) {
    std::vector<std::string> result;
    icalrecur_iterator* it = icalrecur_iterator_new(rule, start);
    // The cap is a stop for a runaway iterator and must stay above the longest list: FREQ=DAILY
    // from 2025-03-10 to the end of 2030 gives 2,123 instances.
    for (int n = 0; it != nullptr && n < 5000; ++n) {
        icaltimetype t = icalrecur_iterator_next(it);
        // A null time marks the end of a rule with COUNT or UNTIL; an endless rule leaves through
        // the day check, which still admits lastDay itself.
        if (icaltime_is_null_time(t) ||
            Platform::CivilCalendar::DayNumber(t.year, t.month, t.day) > lastDay) {
            break;
        }
        // libical returns text in a temporary buffer that it reuses, so it is copied into the list
        // at once.
        result.push_back(icaltime_as_ical_string(t));
    }
    icalrecur_iterator_free(it);
    return result;
}

std::vector<std::string> WithStore(const icalrecurrencetype& rule, icaltimetype start, int64_t fromDay,
                                   int64_t lastDay) {
    std::vector<std::string> result;
    SimpleRecurrence::Expand(rule, start, fromDay, lastDay, [&](const icaltimetype& t) {
        result.push_back(icaltime_as_ical_string(t));
        return true;
    });
    return result;
}

TEST(SimpleRecurrence, MatchesLibicalForCommonRules) {
    // WKST changes the result once INTERVAL is above 1: with weeks from Sunday, Saturday 1 March
    // is followed by Sunday 9 March, but with weeks from Monday it would be 2 March.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"FREQ=DAILY", "20250310T091500"},
        {"FREQ=DAILY;INTERVAL=3;COUNT=10", "20250310T091500"},
        {"FREQ=WEEKLY", "20250303T100000"},
        {"FREQ=WEEKLY;INTERVAL=2;UNTIL=20250901T000000", "20250303T100000"},
        {"FREQ=WEEKLY;BYDAY=MO,WE,FR", "20250305T070000"},
        {"FREQ=WEEKLY;BYDAY=TU,TH;COUNT=9", "20250305T070000"}, // DTSTART not on a named weekday
        {"FREQ=WEEKLY;INTERVAL=2;BYDAY=SU,SA;WKST=SU", "20250301T070000"},
        {"FREQ=MONTHLY", "20250131T120000"}, // months without a 31st are skipped
        {"FREQ=MONTHLY;INTERVAL=2;COUNT=7", "20250115T120000"},
        {"FREQ=MONTHLY;BYDAY=2TU", "20250114T180000"},
        {"FREQ=MONTHLY;BYDAY=-1FR", "20250131T180000"},
        {"FREQ=MONTHLY;BYDAY=5FR", "20250131T180000"},
        {"FREQ=MONTHLY;BYDAY=MO", "20250106T180000"},
        {"FREQ=MONTHLY;BYMONTHDAY=1,15,-1", "20250101T080000"},
        {"FREQ=YEARLY", "20240229T000000"}, // only leap years
        {"FREQ=YEARLY;INTERVAL=2;UNTIL=20400101T000000", "20250704T090000"},
        {"FREQ=YEARLY;BYMONTH=12;BYMONTHDAY=25", "20241225"},
        {"FREQ=DAILY;UNTIL=20250320", "20250310"},
    };
    const int64_t lastDay = Platform::CivilCalendar::DayNumber(2030, 12, 31);
    for (const auto& [text, startText] : cases) {
        icalrecurrencetype rule = icalrecurrencetype_from_string(text);
        icaltimetype start = icaltime_from_string(startText);
        ASSERT_TRUE(SimpleRecurrence::Supports(rule, start)) << text;
        std::vector<std::string> expected = WithLibical(rule, start, lastDay);
        // Two empty lists would compare equal and prove nothing, so the reference list must hold
        // something.
        ASSERT_FALSE(expected.empty()) << text;
        EXPECT_EQ(WithStore(rule, start, INT64_MIN / 2, lastDay), expected) << text;

        // Starting late (the page of a later month) gives the tail of the same list.
        const int64_t from = Platform::CivilCalendar::DayNumber(2027, 3, 1);
        std::vector<std::string> tail;
        for (const std::string& t : expected) {
            icaltimetype parsed = icaltime_from_string(t.c_str());
            if (Platform::CivilCalendar::DayNumber(parsed.year, parsed.month, parsed.day) >= from) {
                tail.push_back(t);
            }
        }
        // Instances before the window still use up COUNT: INTERVAL=3;COUNT=10 from 10 March 2025
        // ends on 6 April 2025, so its tail here is empty.
        EXPECT_EQ(WithStore(rule, start, from, lastDay), tail) << text << " from 2027-03-01";
    }
}

// Small additions move a rule out of the supported set: MONTHLY;BYDAY=MO is accepted above, but
// not with BYSETPOS=-1.
TEST(SimpleRecurrence, LeavesUnusualRulesToLibical) {
    icaltimetype start = icaltime_from_string("20250310T091500");
    for (const char* text : {"FREQ=HOURLY", "FREQ=DAILY;BYHOUR=9,17", "FREQ=MONTHLY;BYDAY=MO;BYSETPOS=-1",
                             "FREQ=YEARLY;BYWEEKNO=20", "FREQ=YEARLY;BYDAY=1MO", "FREQ=WEEKLY;BYDAY=1MO",
                             "FREQ=MONTHLY;BYMONTH=1,7"}) {
        EXPECT_FALSE(SimpleRecurrence::Supports(icalrecurrencetype_from_string(text), start)) << text;
    }
}

} // namespace
} // namespace Talvorn::Testing::Vdir
