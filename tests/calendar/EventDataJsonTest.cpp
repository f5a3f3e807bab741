/*
 * Fixes the JSON form in which events are stored and exchanged. SampleEvent builds an event that
 * fills nearly every kind of field, and the tests write it, read it back and compare. The period
 * is not part of the JSON: it is derived from the start and end texts and the whole-day flag, so
 * each way of reading an event has to rebuild it. Missing and unknown keys are tolerated, while
 * values of the wrong type throw JsonError.
 */
#include "calendar/EventData.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Marrowgate::Data;
namespace Json = Marrowgate::Json;

namespace {

EventData SampleEvent() {
    // The times come in as texts through the reader, which also fills the period. The remaining
    // fields are then set one by one.
    EventData event =
        *Json::Deserialize<EventData>(R"({"_start":"2024.03.09.22.00","_end":"2024.03.10.06.00"})");
    event.SetId("9f1c2ab07e44");
    event.SetTitle("Night \"B\"");
    event.SetCalendarID("local_000");
    event.SetLocation("Main store", 60);
    event.SetMemo("line1\nline2");
    // The two alarms cover both kinds: one has an offset and an empty date, the other a date and
    // an offset left at 0.
    Alarm absolute;
    absolute._absoluteDate = "2024.03.09.21.00";
    event.SetAlarms({Alarm(-600), absolute});
    // Frequency 2 is monthly. With the single weekday entry added below, the rule counts as
    // monthly by weekday, which the round trip checks again after reading.
    RecurrenceRule rule(2, 1);
    rule._recurrenceEnd = RecurrenceEnd::FromLastDay(2024, 12, 31);
    rule._daysOfTheWeek = {RecurrenceDayOfWeek(7, 2)};
    event.SetRecurrenceRule(rule);
    return event;
}

// A container record, the shape in which events are stored and exchanged.
struct Holder {
    std::vector<EventData> events;
    EventData single;
    // The member names are also the JSON keys, so renaming a member would change the record.
    MG_JSON_FIELDS(Holder, events, single)
};

} // namespace

TEST(EventDataJson, KeysAreWrittenInRecordOrder) {
    const std::string text = Json::Serialize(SampleEvent());
    // Compares the whole text, so key order is part of the format. Empty arrays and default values
    // are written too, such as the occurrence count of 0 and the first weekday of 2.
    EXPECT_EQ(
        text,
        R"({"_id":"9f1c2ab07e44","_title":"Night \"B\"","_start":"2024.03.09.22.00","_end":"2024.03.10.06.00",)"
        R"("_wholeday":false,"_calendarID":"local_000","_location":"Main store;BT=60;","_memo":"line1\nline2",)"
        R"("_alarms":[{"_absoluteDate":"","_relativeOffset":-600},)"
        R"({"_absoluteDate":"2024.03.09.21.00","_relativeOffset":0}],)"
        R"("_recurrenceRules":[{"_frequency":2,"_interval":1,)"
        R"("_recurrenceEnd":{"_endDate":"2024.12.31.23.59","_occurrenceCount":0},)"
        R"("_daysOfTheWeek":[{"_dayOfTheWeek":7,"_weekNumber":2}],"_daysOfTheMonth":[],"_daysOfTheYear":[],)"
        R"("_monthsOfTheYear":[],"_weeksOfTheYear":[],"_firstDayOfTheWeek":2,"_setPositions":[]}]})");
}

TEST(EventDataJson, RoundTripKeepsEverythingAndRebuildsThePeriod) {
    const EventData original = SampleEvent();
    for (const auto style : {Json::Style::Compact, Json::Style::Indented}) {
        const EventData copy = *Json::Deserialize<EventData>(Json::Serialize(original, style));
        EXPECT_TRUE(copy.IsEqual(original));
        EXPECT_TRUE(Period::Equal(copy.period(), original.period()));
        EXPECT_EQ(copy.alarms()[1]._absoluteDate, "2024.03.09.21.00");
        // Stops the test here if the rule was lost, because the next line dereferences the
        // pointer.
        ASSERT_NE(copy.recurrenceRule(), nullptr);
        EXPECT_TRUE(copy.recurrenceRule()->isMonthlyByDOW());
        // Comparing the texts also catches fields that IsEqual does not look at, such as the days
        // of the month in a rule.
        EXPECT_EQ(Json::Serialize(copy), Json::Serialize(original));
    }
}

TEST(EventDataJson, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    const EventData event = *Json::Deserialize<EventData>(
        R"({"_title":"only a title","_future":{"nested":[1,2,{"x":null}]},)"
        R"("_recurrenceRules":[{"_frequency":1,"_bogus":true}],"_alarms":[{}]})");
    EXPECT_EQ(event.title(), "only a title");
    EXPECT_EQ(event.id(), "");
    EXPECT_FALSE(event.wholeday());
    EXPECT_TRUE(event.period().IsAllNull());
    ASSERT_NE(event.recurrenceRule(), nullptr);
    // Interval 1 and first weekday 2 are the rule's defaults. They hold for a nested record just
    // as for the event itself.
    EXPECT_EQ(event.recurrenceRule()->_interval, 1);
    EXPECT_EQ(event.recurrenceRule()->_firstDayOfTheWeek, 2);
    EXPECT_TRUE(event.recurrenceRule()->isWeekly());
    EXPECT_TRUE(event.recurrenceRule()->_recurrenceEnd.IsNoEnd());
    ASSERT_EQ(event.alarms().size(), 1u);
    EXPECT_EQ(event.alarms()[0]._relativeOffset, 0.0);

    // null for a nested record or an array keeps its default; for a text it reads as empty.
    const EventData nulls = *Json::Deserialize<EventData>(
        R"({"_title":null,"_recurrenceRules":[{"_frequency":3,"_recurrenceEnd":null,"_daysOfTheWeek":null}]})");
    EXPECT_EQ(nulls.title(), "");
    EXPECT_TRUE(nulls.recurrenceRule()->isYearly());
    EXPECT_TRUE(nulls.recurrenceRule()->_recurrenceEnd.IsNoEnd());
}

TEST(EventDataJson, WrongShapesAreRefused) {
    // In order: a text for a flag, an object for a list, a number for a text, a fraction for a
    // whole number, a list where the event should be, and an object that is never closed.
    for (const char* text : {R"({"_wholeday":"yes"})", R"({"_alarms":{}})", R"({"_start":12})",
                             R"({"_recurrenceRules":[{"_interval":1.5}]})", R"([])", R"({"_title":"x")"}) {
        EXPECT_THROW(Json::Deserialize<EventData>(text), Json::JsonError) << text;
    }
}

TEST(EventDataJson, PeriodFollowsTheTextsWhereverTheEventIsRead) {
    // The event is read here as a list element and as a member of another record, so the period
    // must be rebuilt inside nested reads as well, not only when an event is read directly.
    Holder holder;
    Json::DeserializeInto(R"({"events":[{"_start":"2024.01.02.03.04","_end":"2024.01.02.05.06"}],)"
                          R"("single":{"_start":"2024.02.03.04.05","_end":"2024.02.03.06.07"}})",
                          holder);
    ASSERT_EQ(holder.events.size(), 1u);
    EXPECT_EQ(holder.events[0].period().startMinutes, 4);
    EXPECT_EQ(holder.single.period().startDay, 3);

    // Reading over an existing event replaces its period along with its texts.
    EventData event = SampleEvent();
    Json::DeserializeInto(R"({"_start":"2025.06.07.08.09","_wholeday":true})", event);
    EXPECT_EQ(event.period().startYear, 2025);
    EXPECT_EQ(event.period().startMinutes, 9);
    EXPECT_TRUE(event.period().wholeday);
    // The old end of 10 March 2024 now lies before the new start in 2025. Reading does not adjust
    // one side to fit the other.
    EXPECT_EQ(event.period().endDay, 10); // the end text was not in the text and is kept
}
