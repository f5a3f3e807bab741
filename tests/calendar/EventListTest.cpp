/*
 * Pins down how an event list finds, replaces and deletes records by identifier, filters them by
 * memo length and joins two lists. The tests read the list's events vector directly, so they check
 * which record was touched and what order is left. Duplicate identifiers are allowed, which is why
 * it matters which match wins.
 */
#include "calendar/EventList.h"

#include "LocalCalendarFixtures.h"

#include "json/Json.h"
#include <gtest/gtest.h>
#include <string>

using namespace Marrowgate::Data;
using namespace TalvornTest;

TEST(EventListTest, LookupsReplaceAndDeleteActOnTheLastMatch) {
    EventList list;
    EventData a = MakeTimedEvent("same", 2024, 1, 1, 9, 10);
    EventData b = MakeTimedEvent("same", 2024, 1, 2, 9, 10);
    list.AddEvents({a, b, MakeTimedEvent("other", 2024, 1, 3, 9, 10)});
    EXPECT_EQ(list.GetEvent("same")->startText(), b.startText());
    EXPECT_EQ(list.GetEvent("none"), nullptr);

    // The copy keeps the identifier "same" and changes only the title, so index 1 is overwritten
    // while index 0 keeps its old title.
    EventData replacement = b;
    replacement.SetTitle("replaced");
    EXPECT_TRUE(list.ReplaceEvent(replacement));
    EXPECT_EQ(list.events[0].title(), "title same");
    EXPECT_EQ(list.events[1].title(), "replaced");
    EXPECT_FALSE(list.ReplaceEvent(MakeTimedEvent("none", 2024, 1, 1, 9, 10)));

    // An occurrence identifier deletes its series' record.
    EventData occurrence = a;
    occurrence.SetId("same/RID=ab12");
    EXPECT_TRUE(list.DeleteEvent(occurrence));
    // Although the argument was copied from a, the later duplicate is the one removed; index 0
    // still has a's start.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.events[0].startText(), a.startText());
    EXPECT_EQ(list.events[1].id(), "other");
}

TEST(EventListTest, LongMemoEventsAreDroppedFromThirtyCharacters) {
    EventList list;
    const std::pair<std::string, bool> memos[] = {
        {std::string(29, 'x'), true},          {std::string(30, 'x'), false}, {"", true},
        {std::string(29, 'x') + "祝", false}, // counted in characters, not bytes: 30
        {std::string(20, 'x') + "祝日", true},
    };
    // The row number becomes the identifier, so e3 is the 30-character mixed memo.
    for (std::size_t i = 0; i < std::size(memos); ++i) {
        EventData event = MakeTimedEvent("e" + std::to_string(i), 2024, 1, 1, 9, 10);
        event.SetMemo(memos[i].first);
        list.AddEvent(event);
    }
    list.DeleteLongMemoEvents();
    std::vector<std::string> kept;
    for (const EventData& event : list.events) {
        kept.push_back(event.id());
    }
    EXPECT_EQ(kept, (std::vector<std::string>{"e0", "e2", "e4"}));
}

TEST(EventListTest, ConcatenatingConstructorKeepsBothInOrder) {
    EventList first({MakeTimedEvent("a", 2024, 1, 1, 9, 10)});
    EventList second({MakeTimedEvent("b", 2024, 1, 1, 9, 10), MakeTimedEvent("c", 2024, 1, 1, 9, 10)});
    // All three events start at the same time, so the order comes from the arguments alone.
    const EventList both(first, second);
    ASSERT_EQ(both.size(), 3u);
    EXPECT_EQ(both.events[0].id(), "a");
    EXPECT_EQ(both.events[2].id(), "c");
    EXPECT_EQ(Marrowgate::Json::Serialize(EventList()), "{\"events\":[]}");
}
