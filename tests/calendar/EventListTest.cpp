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
    const EventList both(first, second);
    ASSERT_EQ(both.size(), 3u);
    EXPECT_EQ(both.events[0].id(), "a");
    EXPECT_EQ(both.events[2].id(), "c");
    EXPECT_EQ(Marrowgate::Json::Serialize(EventList()), "{\"events\":[]}");
}

namespace {

// The same list read the plain way, element after element, as every list was read before.
struct PlainList {
    std::vector<EventData> events;
    MG_JSON_FIELDS(PlainList, events)
};

std::string LongListText(std::size_t count) {
    EventList list;
    for (std::size_t i = 0; i < count; ++i) {
        EventData event =
            i % 3 == 0 ? MakeDailySeries("s" + std::to_string(i), 2024, 1 + static_cast<int>(i % 12), 1)
                       : MakeTimedEvent("e" + std::to_string(i), 2020 + static_cast<int>(i % 7),
                                        1 + static_cast<int>(i % 12), 1 + static_cast<int>(i % 28), 9, 17);
        event.SetMemo("memo " + std::to_string(i));
        list.AddEvent(event);
    }
    return Marrowgate::Json::Serialize(list);
}

} // namespace

TEST(EventListTest, ALongListReadsAsTheListReadInOrder) {
    for (const std::size_t count :
         {EventList::kParallelReadEvents - 1, EventList::kParallelReadEvents * 2 + 17}) {
        const std::string text = LongListText(count);
        const auto list = Marrowgate::Json::Deserialize<EventList>(text);
        const auto plain = Marrowgate::Json::Deserialize<PlainList>(text);
        ASSERT_TRUE(list && plain);
        ASSERT_EQ(list->events.size(), count);
        EXPECT_EQ(Marrowgate::Json::Serialize(*list), Marrowgate::Json::Serialize(*plain)) << count;
        EXPECT_EQ(Marrowgate::Json::Serialize(*list), text);
    }
}

TEST(EventListTest, ALongListFailsAtItsFirstBadEventAsTheReadInOrderDoes) {
    const std::size_t count = EventList::kParallelReadEvents * 2;
    std::string text = LongListText(count);
    // Two damaged events that different threads read: the one met first in order is the one reported.
    const auto damage = [&text](const std::string& id) {
        const std::string key = "\"_id\":\"" + id + "\"";
        const std::size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos) << id;
        text.replace(at, key.size(), "\"_id\":[1]");
    };
    damage("e6001");
    damage("e1502");
    std::string parallelError;
    std::string plainError;
    try {
        Marrowgate::Json::Deserialize<EventList>(text);
    } catch (const Marrowgate::Json::JsonError& error) {
        parallelError = error.what();
    }
    try {
        Marrowgate::Json::Deserialize<PlainList>(text);
    } catch (const Marrowgate::Json::JsonError& error) {
        plainError = error.what();
    }
    EXPECT_NE(plainError.find("events[1502]"), std::string::npos) << plainError;
    EXPECT_EQ(parallelError, plainError);

    // A list that is no list fails as before, and a null one reads as empty.
    for (const char* shape : {R"({"events":{}})", R"({"events":7})"}) {
        EXPECT_THROW(Marrowgate::Json::Deserialize<EventList>(shape), Marrowgate::Json::JsonError) << shape;
    }
    EXPECT_TRUE(Marrowgate::Json::Deserialize<EventList>(R"({"events":null})")->empty());
}
