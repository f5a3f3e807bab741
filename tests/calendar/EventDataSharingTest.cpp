// Copies of an event share the fields they have in common; a change to one copy must never reach another.

#include "calendar/EventData.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Marrowgate::Data;
namespace Json = Marrowgate::Json;

namespace {

EventData Stored() {
    EventData event;
    event.SetId("9f1c2ab07e44");
    event.SetTitle("Night shift at the main store");
    event.SetCalendarID("local_000");
    event.SetLocation("Main store", 60);
    event.SetMemo("bring the keys");
    event.SetAlarms({Alarm(-600)});
    event.SetupDate(Period(2024, 3, 4, 22, 0, 23, 30));
    event.SetRecurrenceRule(RecurrenceRule(RecurrenceRule::FREQUENCY_WEEKLY, 1));
    return event;
}

using Change = std::function<void(EventData&)>;

const std::vector<std::pair<const char*, Change>> kChanges = {
    {"title", [](EventData& e) { e.SetTitle("changed"); }},
    {"calendar", [](EventData& e) { e.SetCalendarID("local_001"); }},
    {"memo", [](EventData& e) { e.SetMemo(""); }},
    {"location", [](EventData& e) { e.SetLocation("Station", 15); }},
    {"workplace", [](EventData& e) { e.ChangeLocation("Station"); }},
    {"break time", [](EventData& e) { e.SetBreakTime("0:45"); }},
    {"raw location", [](EventData& e) { e.SetLocationRawData("x"); }},
    {"alarms", [](EventData& e) { e.SetAlarms({}); }},
    {"rule", [](EventData& e) { e.SetRecurrenceRule(RecurrenceRule(RecurrenceRule::FREQUENCY_DAILY, 1)); }},
    {"rules", [](EventData& e) { e.ClearRecurrenceRules(); }},
    {"id", [](EventData& e) { e.SetId("other"); }},
    {"start", [](EventData& e) { e.ChangeStartHour(20); }},
    {"date", [](EventData& e) { e.ChangeDate(DateTime(2025, 1, 1)); }},
};

} // namespace

TEST(EventDataSharing, AChangeToACopyLeavesTheOthersAlone) {
    const EventData reference = Stored();
    const std::string saved = Json::Serialize(reference);
    for (const auto& [name, change] : kChanges) {
        SCOPED_TRACE(name);
        // The copy changes, and the original changes while a copy holds the shared fields.
        EventData original = Stored();
        EventData copy = original;
        change(copy);
        EXPECT_FALSE(copy.IsEqual(original));
        EXPECT_EQ(Json::Serialize(original), saved);

        EventData keeper = original;
        change(original);
        EXPECT_EQ(Json::Serialize(keeper), saved);
        EXPECT_TRUE(keeper.IsEqual(reference));
        EXPECT_EQ(Json::Serialize(original), Json::Serialize(copy));
    }
}

TEST(EventDataSharing, OccurrencesAreIndependentOfTheirEvent) {
    const EventData event = Stored();
    const std::string saved = Json::Serialize(event);
    std::vector<EventData> occurrences =
        event.GetInstances(DateTime(2024, 3, 1), DateTime(2024, 3, 31), false);
    ASSERT_EQ(occurrences.size(), 4u);
    EXPECT_EQ(occurrences[0].id(), event.id());
    EXPECT_EQ(occurrences[1].startText(), "2024.03.11.22.00");
    EXPECT_EQ(occurrences[1].title(), event.title());
    for (EventData& occurrence : occurrences) {
        occurrence.SetTitle("edited");
        occurrence.SetAlarms({});
    }
    EXPECT_EQ(Json::Serialize(event), saved);
    EXPECT_EQ(occurrences[2].GetEventIDWithoutRepeat(), event.id());
}

TEST(EventDataSharing, LongIdentifiersAndTextsRoundTripExactly) {
    // Device events bring long identifiers, and a time text may carry parts past the five that are read.
    const std::string text =
        R"({"_id":"6F9619FF-8B86-D011-B42D-00C04FC964FF/RID=0f3c","_title":"t",)"
        R"("_start":"2024.03.05.09.00.extra.parts.are.ignored","_end":"2024.03.05.10.00",)"
        R"("_wholeday":false,"_calendarID":"","_location":"","_memo":"","_alarms":[],)"
        R"("_recurrenceRules":[]})";
    const EventData event = *Json::Deserialize<EventData>(text);
    EXPECT_EQ(event.id(), "6F9619FF-8B86-D011-B42D-00C04FC964FF/RID=0f3c");
    EXPECT_EQ(event.period().startHour, 9);
    EXPECT_EQ(Json::Serialize(event), text);
    EXPECT_EQ(Json::Serialize(EventData(event)), text);
}

TEST(EventDataSharing, NullTextsReadAsEmptyAndTheLastKeyWins) {
    const EventData event = *Json::Deserialize<EventData>(
        R"({"_id":"a","_id":null,"_title":"x","_title":null,"_start":"2024.03.05.09.00","_start":null,)"
        R"("_memo":"m","_alarms":[{}],"_alarms":null})");
    EXPECT_EQ(event.id(), "");
    EXPECT_EQ(event.title(), "");
    EXPECT_EQ(event.startText(), "");
    EXPECT_TRUE(event.period().IsStartNull());
    EXPECT_EQ(event.memo(), "m");
    EXPECT_EQ(event.alarms().size(), 1u); // a null list keeps what was read before
}

TEST(EventDataSharing, TheRepeatEndFollowsEveryChangeOfTheRules) {
    // The last day of the repetition is read once per rule change; each way of changing the rules, on a
    // copy, must move that copy's end and no other's.
    const auto countInMarch = [](const EventData& event) {
        return event.GetInstances(DateTime(2024, 3, 1), DateTime(2024, 3, 31), false).size();
    };
    const EventData original = Stored(); // weekly from Monday 4 March, no end: 4, 11, 18, 25
    ASSERT_EQ(countInMarch(original), 4u);

    RecurrenceRule endingOn12th(RecurrenceRule::FREQUENCY_WEEKLY, 1);
    endingOn12th.SetRecurrenceEnd(RecurrenceEnd::FromLastDay(2024, 3, 12));
    EventData byRule = original;
    byRule.SetRecurrenceRule(endingOn12th);
    EXPECT_EQ(countInMarch(byRule), 2u);
    EXPECT_EQ(countInMarch(original), 4u);

    RecurrenceRule endingOn18th = endingOn12th;
    endingOn18th.SetRecurrenceEnd(RecurrenceEnd::FromLastDay(2024, 3, 18));
    EventData byList = byRule;
    byList.SetRecurrenceRules({endingOn18th});
    EXPECT_EQ(countInMarch(byList), 3u);
    EXPECT_EQ(countInMarch(byRule), 2u);

    // Back to no end, then cleared and set again without one.
    byRule.SetRecurrenceRule(RecurrenceRule(RecurrenceRule::FREQUENCY_WEEKLY, 1));
    EXPECT_EQ(countInMarch(byRule), 4u);
    byList.ClearRecurrenceRules();
    EXPECT_EQ(countInMarch(byList), 0u);
    byList.SetRecurrenceRule(RecurrenceRule(RecurrenceRule::FREQUENCY_WEEKLY, 1));
    EXPECT_EQ(countInMarch(byList), 4u);

    // Read back from its stored form, with an unreadable end that means "no end".
    EventData stored = byRule;
    stored.SetRecurrenceRule(endingOn12th);
    EXPECT_EQ(countInMarch(*Json::Deserialize<EventData>(Json::Serialize(stored))), 2u);
    RecurrenceRule unreadable = endingOn12th;
    unreadable.SetRecurrenceEnd(RecurrenceEnd());
    unreadable._recurrenceEnd._endDate = "2024.03";
    stored.SetRecurrenceRule(unreadable);
    EXPECT_EQ(countInMarch(*Json::Deserialize<EventData>(Json::Serialize(stored))), 4u);
}
