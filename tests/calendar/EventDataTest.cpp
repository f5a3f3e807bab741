/*
 * Checks the event record: its time texts, the period derived from them, the workplace and break
 * time packed into the location, identifiers, recurrence rules, alarms and equality. Times exist
 * twice, as texts and as a period, and the two must stay in step: reading goes from texts to
 * period, while SetupDate and the Change methods end up with both updated. Many tests are tables
 * of odd input with the exact fallback expected for each. The later tests cover how a rule is put
 * into exactly one class and how a repeat end is read.
 */
#include "calendar/EventData.h"

#include "FakeTextSource.h"
#include "base/Log.h"
#include "calendar/TimeText.h"

#include <gtest/gtest.h>
#include <string>

using namespace Marrowgate::Data;
using Talvorn::Base::LogLevel;
using Talvorn::Base::ScopedLogCapture;
using Talvorn::Platform::ScopedTextSourceOverride;

namespace {

// Builds an event the way records arrive: from its texts.
EventData FromTexts(const std::string& start, const std::string& end, bool wholeday = false) {
    // The texts are pasted in without escaping, so callers must not pass quotes or backslashes.
    const std::string json = "{\"_id\":\"e\",\"_start\":\"" + start + "\",\"_end\":\"" + end +
                             "\",\"_wholeday\":" + (wholeday ? "true" : "false") + "}";
    return *Marrowgate::Json::Deserialize<EventData>(json);
}

// Takes the other route from FromTexts: it fills a period and lets SetupDate write the texts. The
// whole-day flag keeps its default.
EventData Timed(int y, int m, int d, int sh, int smin, int ey, int em, int ed, int eh, int emin) {
    Period p;
    p.startYear = y;
    p.startMonth = m;
    p.startDay = d;
    p.startHour = sh;
    p.startMinutes = smin;
    p.endYear = ey;
    p.endMonth = em;
    p.endDay = ed;
    p.endHour = eh;
    p.endMinutes = emin;
    EventData event;
    event.SetupDate(p);
    return event;
}

// Turns the start back into a padded text, so that one comparison covers all five fields and a
// failure shows the full time.
std::string StartOf(const Period& p) {
    return TimeText::Format(p.startYear, p.startMonth, p.startDay, p.startHour, p.startMinutes);
}

} // namespace

TEST(EventData, TimeTextsAreWrittenPaddedAndReadBack) {
    EventData event = Timed(2024, 3, 9, 7, 30, 2024, 3, 9, 18, 5);
    EXPECT_EQ(event.startText(), "2024.03.09.07.30");
    EXPECT_EQ(event.endText(), "2024.03.09.18.05");
    const EventData reread = FromTexts(event.startText(), event.endText());
    EXPECT_TRUE(Period::Equal(reread.period(), event.period()));
    // The year is padded to four digits, so year 12 is written as 0012.
    EXPECT_EQ(TimeText::Format(12, 1, 2, 3, 4), "0012.01.02.03.04");
}

// What each kind of bad time text gives. Unreadable texts give "no start"/"no end" (the event then matches no
// range and is not valid, but its text is kept); numbers out of range are clamped into their fields, so the
// event stays where it was meant to be.
TEST(EventData, BadTimeTextsNeverBreakThePeriod) {
    struct Case {
        const char* text;
        bool readable;
        const char* readAs; // the clamped start, when readable
    };
    // In "2024.13.40.25.61" the month becomes 12, which allows day 31, then hour 23 and minute 59.
    // "2023.02.29" falls to the 28th because the limit depends on the year. Zeros are raised to
    // the lowest real time, but five times -1 is the written form of "no time" and must not be
    // clamped into a date.
    const Case cases[] = {
        {"", false, ""},
        {"2024.03.09", false, ""},              // too few parts
        {"2024.03.09.07", false, ""},           // still too few
        {"2024.03.xx.07.30", false, ""},        // not a number
        {"2024.03.09.07.3O", false, ""},        // letter O, not zero
        {"2024..09.07.30", false, ""},          // empty part
        {"99999999999.01.01.00.00", false, ""}, // does not fit an int
        {"-1.-1.-1.-1.-1", false, ""},          // how "no time" is written
        {"2024.13.40.25.61", true, "2024.12.31.23.59"},
        {"2023.02.29.12.00", true, "2023.02.28.12.00"},
        {"0.0.0.0.0", true, "0001.01.01.00.00"},
        {"2024.3.9.7.30", true, "2024.03.09.07.30"},         // unpadded
        {" 2024.03.09.07.30", true, "2024.03.09.07.30"},     // spaces around a part
        {"2024.03.09.07.30.59.x", true, "2024.03.09.07.30"}, // extra parts are ignored
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the warning count below belongs to this text alone.
        ScopedLogCapture capture;
        const EventData event = FromTexts(c.text, "2024.03.09.20.00");
        EXPECT_EQ(event.startText(), c.text) << "the text itself is kept";
        EXPECT_EQ(!event.period().IsStartNull(), c.readable) << c.text;
        if (c.readable) {
            EXPECT_EQ(StartOf(event.period()), c.readAs) << c.text;
        } else {
            // The end text is good in every case, so a missing start alone is enough to make the
            // period invalid.
            EXPECT_FALSE(event.period().IsValid()) << c.text;
            EXPECT_FALSE(event.IsRelated(PeriodParam(2024, 3))) << c.text;
            EXPECT_FALSE(event.IsRelated(DateTime(2024, 3, 9))) << c.text;
            // Labels and arithmetic of such a period still work.
            EXPECT_NO_THROW((void)event.period().startDateTime());
            // Only the absence of an exception is checked, since the number of days has no fixed
            // meaning here.
            EXPECT_NO_THROW((void)event.period().GetTotalDays());
            // An empty text is an ordinary missing time and stays silent. Any other unreadable
            // text logs exactly one warning, the written "no time" form included.
            EXPECT_EQ(capture.Messages(LogLevel::Warning).size(), std::string(c.text).empty() ? 0u : 1u)
                << c.text;
        }
    }
}

TEST(EventData, SetupDateClampsSoTheTextsAlwaysHoldARealTime) {
    EventData event = Timed(2024, 3, 9, 9, 0, 2024, 3, 9, 10, 0);
    // Hour 25 becomes 23 and the minute stays 0. The hour does not carry over into the next day.
    event.ChangeStartHour(25);
    EXPECT_EQ(event.startText(), "2024.03.09.23.00");
    event.ChangeEndDate(2024, 2, 30);
    // 30 February becomes the 29th and the end keeps its time of 10:00. The new end lies before
    // the start of 9 March and is stored that way: each side is clamped by itself, not against the
    // other.
    EXPECT_EQ(event.endText(), "2024.02.29.10.00");
    EXPECT_EQ(event.period().endDay, 29);

    // A side without time stays without time through a write and a read.
    Period none;
    // An untouched period has no time on either side. It must be written so that reading gives "no
    // time" again and not a clamped real date.
    event.SetupDate(none);
    EXPECT_TRUE(event.period().IsAllNull());
    EXPECT_TRUE(FromTexts(event.startText(), event.endText()).period().IsAllNull());
}

TEST(EventData, WholedayFlagFollowsIntoThePeriod) {
    EventData event = FromTexts("2024.03.09.00.00", "2024.03.11.00.00");
    EXPECT_FALSE(event.period().wholeday);
    // As a timed event, an end at 00:00 on the 11th counts as 24:00 on the 10th. Once the
    // whole-day flag is set, the same end text covers the 11th too.
    EXPECT_TRUE(event.period().IsEnd24());
    event.SetWholeday(true);
    EXPECT_TRUE(event.wholeday());
    EXPECT_TRUE(event.period().wholeday);
    // The 9th, 10th and 11th. SetWholeday has to pass the flag on to the period, or this count
    // would still treat the end as a midnight.
    EXPECT_EQ(event.period().GetTotalDays(), 3); // a whole-day end date is the last covered day
    EXPECT_TRUE(event.IsRelated(DateTime(2024, 3, 11)));
}

TEST(EventData, ChangeDateMakesAOneDayOrOvernightEvent) {
    EventData night = Timed(2024, 3, 9, 22, 0, 2024, 3, 10, 6, 0);
    // Only the date of the argument is used, its 15:00 is ignored. The start moves to 29 February
    // with its old hour, and the end at 06:00 falls on the following day, 1 March.
    night.ChangeDate(DateTime(2024, 2, 29, 15, 0));
    EXPECT_EQ(night.startText(), "2024.02.29.22.00");
    EXPECT_EQ(night.endText(), "2024.03.01.06.00");

    // This event runs over four days but ends later in the day than it starts. The extra days are
    // dropped, and both times land on the new date.
    EventData multiDay = Timed(2024, 3, 9, 9, 0, 2024, 3, 12, 17, 0);
    multiDay.ChangeDate(DateTime(2024, 12, 31));
    EXPECT_EQ(multiDay.startText(), "2024.12.31.09.00");
    EXPECT_EQ(multiDay.endText(), "2024.12.31.17.00");
}

TEST(EventData, RangeTestsUseTheDaySpan) {
    // Midnight on 1 February belongs to 31 January as its hour 24, so the event must not show up
    // in February, neither by month nor by day.
    const EventData late = Timed(2024, 1, 31, 22, 0, 2024, 2, 1, 0, 0); // ends at 24
    EXPECT_TRUE(late.IsRelated(PeriodParam(2024, 1)));
    EXPECT_FALSE(late.IsRelated(PeriodParam(2024, 2)));
    EXPECT_FALSE(late.IsRelated(DateTime(2024, 2, 1)));

    const EventData night = Timed(2024, 1, 31, 22, 0, 2024, 2, 1, 6, 0);
    EXPECT_TRUE(night.IsRelated(PeriodParam(2024, 2)));
    // The start-date tests look only at the day the event begins. A night shift reaching into
    // February is related to that month but does not start in it.
    EXPECT_FALSE(night.IsRelatedStartDate(PeriodParam(2024, 2)));
    EXPECT_TRUE(night.IsRelatedStartDate(PeriodParam(2024, 1, 31, 2024, 1, 31)));
    EXPECT_TRUE(night.IsEqualStartDate(2024, 1, 31));
    EXPECT_FALSE(night.IsEqualStartDate(2024, 2, 1));
}

TEST(EventData, WorkplaceAndBreakTimeLiveInTheLocation) {
    EventData shift;
    shift.SetLocation("Main store", 60);
    // The location holds the workplace, then "BT=" with the break in minutes, each closed by a
    // semicolon. GetLocation gives back only the first part.
    EXPECT_EQ(shift.GetLocationRawData(), "Main store;BT=60;");
    EXPECT_EQ(shift.GetLocation(), "Main store");
    EXPECT_EQ(shift.breakTimeMinutes(), 60);
    EXPECT_TRUE(shift.isBreakTimeActive());
    EXPECT_TRUE(shift.IsRelatedOffice("Main store"));

    // Changing the workplace replaces only the name and carries the stored break over.
    shift.ChangeLocation("Harbour");
    EXPECT_EQ(shift.GetLocationRawData(), "Harbour;BT=60;");

    struct Case {
        const char* location;
        const char* workplace;
        int breakMinutes;
    };
    // The encoding counts only when splitting at ';' gives exactly three parts, as "Main
    // store;BT=60;" does with an empty last one. "A;B;BT=60;" splits into four, so the break is
    // not read, although the name still comes back as "A;B". A break that is empty, not a number,
    // negative or too large for an int reads as 0.
    const Case cases[] = {
        {"Café Luna", "Café Luna", 0}, // no encoding: the whole text is the place
        {"", "", 0},
        {"Main store;BT=90;", "Main store", 90},
        {"Main store;BT=;", "Main store", 0},
        {"Main store;BT=abc;", "Main store", 0},
        {"Main store;BT=-30;", "Main store", 0}, // never a negative break
        {"Main store;BT=99999999999;", "Main store", 0},
        {"A;B;BT=60;", "A;B", 0},                     // a ';' in the name: no break time
        {"Main store;BT=60;extra", "Main store", 60}, // three parts is all it takes
    };
    for (const Case& c : cases) {
        EventData event;
        event.SetLocationRawData(c.location);
        EXPECT_EQ(event.GetLocation(), c.workplace) << c.location;
        EXPECT_EQ(event.GetWorkplaceString(), c.workplace) << c.location;
        EXPECT_EQ(event.breakTimeMinutes(), c.breakMinutes) << c.location;
    }
    EventData bare;
    // Without a stored break there is nothing to carry over, so the new name is written plain and
    // no "BT=" part is added.
    bare.SetLocationRawData("Kiosk");
    bare.ChangeLocation("Depot");
    EXPECT_EQ(bare.GetLocationRawData(), "Depot");
}

TEST(EventData, SetBreakTimeTakesHoursAndMinutes) {
    struct Case {
        const char* location;
        const char* text;
        bool changed;
        const char* after;
    };
    // The text must be two non-negative numbers, hours and minutes: "1:30" is 1 * 60 + 30 = 90. A
    // plain workplace gains the encoding. A refused text returns false and leaves the raw location
    // exactly as it was.
    const Case cases[] = {
        {"Main store;BT=0;", "1:30", true, "Main store;BT=90;"},
        {"Main store", "0:45", true, "Main store;BT=45;"},
        {"", "1:30", false, ""},                               // needs a workplace
        {"Main store;BT=0;", "90", false, "Main store;BT=0;"}, // one part
        {"Main store;BT=0;", "1:30:00", false, "Main store;BT=0;"},
        {"Main store;BT=0;", "a:30", false, "Main store;BT=0;"},
        {"Main store;BT=0;", "-1:30", false, "Main store;BT=0;"},
        {"Main store;BT=0;", "", false, "Main store;BT=0;"},
    };
    for (const Case& c : cases) {
        EventData event;
        event.SetLocationRawData(c.location);
        EXPECT_EQ(event.SetBreakTime(c.text), c.changed) << c.location << " " << c.text;
        EXPECT_EQ(event.GetLocationRawData(), c.after) << c.location << " " << c.text;
    }
}

TEST(EventData, BreakTimeTextsAndWorkingMinutes) {
    // The break title is built from the text table, so the override must be in place before the
    // title is asked for.
    ScopedTextSourceOverride texts(TalvornTest::MakeEnglishTexts());
    EventData shift = Timed(2024, 3, 9, 22, 0, 2024, 3, 10, 6, 30);
    shift.SetLocation("Main store", 75);
    EXPECT_EQ(shift.GetBreakTimeString(), "01:15");
    EXPECT_EQ(shift.GetBreakTimeTitle(), "1h 15m");
    // 22:00 to 06:30 the next morning is 510 minutes, less the break of 75 gives 435. The
    // difference must be taken over the dates, since the end hour is smaller than the start hour.
    EXPECT_EQ(shift.GetWorkingMinutesWithoutBreaktime(), 8 * 60 + 30 - 75);

    shift.SetLocation("Main store", 0);
    EXPECT_EQ(shift.GetBreakTimeString(), "00:00");
    // With a break of 0 the title changes from a duration to the plain label, while the time form
    // still shows "00:00".
    EXPECT_EQ(shift.GetBreakTimeTitle(), "Break");
    EXPECT_FALSE(shift.isBreakTimeActive());
}

TEST(EventData, SubtitleMemoAndDescription) {
    EventData event = Timed(2024, 3, 9, 9, 0, 2024, 3, 9, 10, 0);
    event.SetId("abc");
    event.SetTitle("Early");
    event.SetLocation("Main store", 30);
    event.SetMemo("bring\r\nkeys\n");
    // Line breaks are removed and nothing is put in their place, so the two words run together.
    // The brackets appear only when there is a workplace, as the next case shows.
    EXPECT_EQ(event.GetSubTitleText(), "[Main store] bringkeys");
    event.SetLocationRawData("");
    EXPECT_EQ(event.GetSubTitleText(), "bringkeys");
    EXPECT_EQ(event.description(), "start:2024.03.09.09.00 id:abc [Early]");

    // Memo length counts UTF-16 units: 29 kana are short, 30 are long, and an emoji counts twice.
    std::string kana;
    for (int i = 0; i < 29; ++i) {
        kana += "あ";
    }
    // 29 kana take 87 bytes in UTF-8, so a limit counted in bytes would already call this memo
    // long.
    event.SetMemo(kana);
    EXPECT_FALSE(event.isLongMemo());
    event.SetMemo(kana + "a");
    EXPECT_TRUE(event.isLongMemo());
    // 28 letters plus an emoji are only 29 characters, but the emoji takes two UTF-16 units, which
    // brings the count to 30.
    event.SetMemo(std::string(28, 'x') + "😀");
    EXPECT_TRUE(event.isLongMemo());
}

TEST(EventData, IdentifiersOfOccurrences) {
    EventData event;
    event.SetRandomID();
    // Stops here on a wrong length, as the later checks build on this identifier.
    ASSERT_EQ(event.id().size(), 12u);
    const std::string own = event.id();
    EXPECT_FALSE(event.IsRepeatInstance());
    // Adds a repeat suffix to the identifier. GetEventIDWithoutRepeat must strip it again
    // completely, because occurrences find their series through the bare identifier.
    event.AddRandomRepeatID();
    EXPECT_TRUE(event.IsRepeatInstance());
    EXPECT_EQ(event.GetEventIDWithoutRepeat(), own);
}

TEST(EventData, RecurrenceRuleAccessors) {
    EventData event;
    // No rule gives a null pointer, so callers have to check before they read from it.
    EXPECT_EQ(event.recurrenceRule(), nullptr);
    EXPECT_FALSE(event.hasRecurrenceRules());
    event.SetRecurrenceRule(RecurrenceRule(1, 1));
    ASSERT_NE(event.recurrenceRule(), nullptr);
    event.SetRecurrenceRule(RecurrenceRule(2, 1)); // replaces the first rule
    EXPECT_EQ(event.recurrenceRules().size(), 1u);
    // Frequency 2 with interval 1 and no weekday is monthly by date, which shows that the second
    // rule is the one in place.
    EXPECT_TRUE(event.recurrenceRule()->isMonthlyByDate());
    event.ClearRecurrenceRules();
    EXPECT_FALSE(event.hasRecurrenceRules());
}

TEST(EventData, EqualityComparesContentRulesAndAlarms) {
    EventData base = Timed(2024, 3, 9, 9, 0, 2024, 3, 9, 10, 0);
    base.SetId("a");
    base.SetTitle("t");
    base.SetAlarms({Alarm(-600)});
    RecurrenceRule rule(1, 1);
    rule._recurrenceEnd = RecurrenceEnd::FromLastDay(2024, 5, 15);
    base.SetRecurrenceRule(rule);

    // The copy differs only in its identifier after the change below, which separates the two
    // comparisons: IsEqual looks at the identifier, IsEqualWithoutID does not.
    EventData same = base;
    EXPECT_TRUE(base.IsEqual(same));
    same.SetId("b");
    EXPECT_FALSE(base.IsEqual(same));
    EXPECT_TRUE(base.IsEqualWithoutID(same));

    // Each call works on a fresh copy of base with one change, so a failing line points to the one
    // field the comparison misses.
    const auto differs = [&](auto change) {
        EventData other = base;
        change(other);
        return !base.IsEqualWithoutID(other);
    };
    EXPECT_TRUE(differs([](EventData& e) { e.SetTitle("T"); }));
    EXPECT_TRUE(differs([](EventData& e) { e.SetWholeday(true); }));
    EXPECT_TRUE(differs([](EventData& e) { e.SetMemo("m"); }));
    EXPECT_TRUE(differs([](EventData& e) { e.SetLocationRawData("x"); }));
    EXPECT_TRUE(differs([](EventData& e) { e.SetCalendarID("local_000"); }));
    // Moves the end from 10:00 to 10:01, the smallest change a time text can hold.
    EXPECT_TRUE(differs([](EventData& e) { e.ChangeEndMinutes(1); }));
    EXPECT_TRUE(differs([](EventData& e) { e.SetAlarms({Alarm(-300)}); }));
    EXPECT_TRUE(differs([](EventData& e) { e.SetAlarms({}); }));
    EXPECT_TRUE(differs([](EventData& e) { e.ClearRecurrenceRules(); }));
    // Only the repeat end is dropped here, the rest of the rule stays the same. A comparison of
    // frequency and interval alone would not notice it.
    EXPECT_TRUE(differs([&](EventData& e) {
        RecurrenceRule other = rule;
        other._recurrenceEnd = RecurrenceEnd();
        e.SetRecurrenceRule(other);
    }));
    EXPECT_TRUE(differs([&](EventData& e) {
        RecurrenceRule other = rule;
        other._daysOfTheWeek = {RecurrenceDayOfWeek(2, 1)};
        e.SetRecurrenceRule(other);
    }));
    // Arrays the comparison does not read.
    EXPECT_FALSE(differs([&](EventData& e) {
        RecurrenceRule other = rule;
        // A rule that differs only in its days of the month therefore compares as equal, so
        // IsEqual cannot be used to detect such an edit.
        other._daysOfTheMonth = {1, 15};
        e.SetRecurrenceRule(other);
    }));
}

TEST(EventData, AlarmEquality) {
    EXPECT_TRUE(Alarm(-600).IsEqual(Alarm(-600)));
    // The sign of the offset counts: the same number of seconds in the other direction is a
    // different alarm.
    EXPECT_FALSE(Alarm(-600).IsEqual(Alarm(600)));
    Alarm absolute;
    absolute._absoluteDate = "2024.03.09.08.00";
    absolute._relativeOffset = 1;
    Alarm sameDate = absolute;
    sameDate._relativeOffset = 2;
    EXPECT_TRUE(absolute.IsEqual(sameDate)); // an absolute date wins over the offset
    // Compares an offset alarm with a dated one in both directions. It passes as soon as one
    // direction says "different" and does not require both to.
    EXPECT_FALSE(Alarm(1).IsEqual(sameDate) && sameDate.IsEqual(Alarm(1)));
}

TEST(RecurrenceRule, ClassesAreExclusive) {
    struct Case {
        int frequency;
        int interval;
        int weekdays;
        bool daysOfMonth;
        const char* expected;
    };
    // The columns are frequency, interval, number of weekday entries and whether days of the month
    // are set. A monthly rule with one weekday is "bydow", with two it is custom. Interval 2 has a
    // class of its own only for weekly rules. A weekday entry makes a weekly rule custom but
    // leaves a yearly one yearly, and the unknown frequency 4 is custom.
    const Case cases[] = {
        {0, 1, 0, false, "daily"},  {0, 1, 2, false, "custom"},   {0, 2, 0, false, "custom"},
        {1, 1, 0, false, "weekly"}, {1, 2, 0, false, "biweekly"}, {1, 3, 0, false, "custom"},
        {1, 1, 1, false, "custom"}, {2, 1, 0, false, "bydate"},   {2, 1, 1, false, "bydow"},
        {2, 1, 2, false, "custom"}, {2, 1, 0, true, "custom"},    {2, 2, 0, false, "custom"},
        {3, 1, 0, false, "yearly"}, {3, 1, 1, false, "yearly"},   {4, 1, 0, false, "custom"},
    };
    for (const Case& c : cases) {
        RecurrenceRule rule(c.frequency, c.interval);
        // Repeats the same weekday entry, since the classes depend on how many entries there are
        // and the table gives only a count.
        rule._daysOfTheWeek.assign(static_cast<std::size_t>(c.weekdays), RecurrenceDayOfWeek(6, 2));
        if (c.daysOfMonth) {
            rule._daysOfTheMonth = {3};
        }
        // Each true counts as 1, so a sum of 1 proves that exactly one class applies. isMonthly is
        // left out because it covers both monthly classes and would count them twice.
        const int classes = rule.isDaily() + rule.isWeekly() + rule.isBiWeekly() + rule.isMonthlyByDate() +
                            rule.isMonthlyByDOW() + rule.isYearly() + rule.isCustom();
        EXPECT_EQ(classes, 1) << c.expected;
        // Takes the first class that answers true. As the sum above must be 1, the order of the
        // checks does not influence the name.
        const std::string name = rule.isDaily()           ? "daily"
                                 : rule.isWeekly()        ? "weekly"
                                 : rule.isBiWeekly()      ? "biweekly"
                                 : rule.isMonthlyByDate() ? "bydate"
                                 : rule.isMonthlyByDOW()  ? "bydow"
                                 : rule.isYearly()        ? "yearly"
                                                          : "custom";
        EXPECT_EQ(name, c.expected) << c.frequency << "/" << c.interval << "/" << c.weekdays;
        EXPECT_EQ(rule.isMonthly(), name == "bydate" || name == "bydow");
    }
    RecurrenceRule yearly(3, 1);
    // A list of months takes the rule out of the yearly class, although frequency and interval
    // alone would put it there.
    yearly._monthsOfTheYear = {2};
    EXPECT_TRUE(yearly.isCustom());
}

TEST(RecurrenceEnd, EndDateAndCount) {
    const RecurrenceEnd end = RecurrenceEnd::FromLastDay(2024, 5, 15);
    // The last day is included in the repetition, so the end is written as its last minute.
    EXPECT_EQ(end._endDate, "2024.05.15.23.59");
    int y = 0, m = 0, d = 0;
    ASSERT_TRUE(end.GetEndDate(y, m, d));
    // Packs the three results into one number, 2024 * 10000 + 5 * 100 + 15, to compare them in a
    // single check.
    EXPECT_EQ(y * 10000 + m * 100 + d, 20240515);
    EXPECT_TRUE(end.hasEndDate());
    EXPECT_FALSE(end.hasOccurrenceCount());

    const RecurrenceEnd counted(3);
    EXPECT_TRUE(counted.hasOccurrenceCount());
    // An end given by a count has no date, so GetEndDate returns false and callers must check the
    // result before using the three values.
    EXPECT_FALSE(counted.GetEndDate(y, m, d));
    EXPECT_FALSE(counted.IsEqual(RecurrenceEnd(4)));

    // Too few parts, a month that is not a number, and parts that are all empty.
    for (const char* text : {"2024.05", "2024.May.15.23.59", "....."}) {
        RecurrenceEnd bad;
        bad._endDate = text;
        EXPECT_FALSE(bad.GetEndDate(y, m, d)) << text;
    }
    RecurrenceEnd dateOnly;
    // Three parts are enough for a repeat end, whereas the start and end texts of an event need
    // five.
    dateOnly._endDate = "2024.05.15";
    EXPECT_TRUE(dateOnly.GetEndDate(y, m, d));
}
