/*
 * Checks the orders in which events can be sorted: by start, colour, shift, calendar title, or
 * left as assembled. A small in-memory context answers the questions the comparisons ask about
 * colours, shifts and titles; it is either passed to the sort directly or installed as the current
 * context. Each test builds a shuffled list, sorts it and compares identifiers, with start times
 * chosen so that a tie or a wrong key would show in the result.
 */
#include "calendar/EventContext.h"
#include "calendar/EventData.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Marrowgate::Data;

namespace {

// Stand-in for the side data, palette, workplaces and calendars: colours and shift markers by identifier.
class StandInContext final : public IEventContext {
public:
    std::map<std::string, int, std::less<>> colors;         // event id -> own colour
    std::map<int, int> priorities;                          // colour id -> palette priority
    std::vector<std::string> shifts;                        // marked event ids
    std::map<std::string, std::string, std::less<>> titles; // calendar id -> title
    DisplayOrderOfEvents order = DisplayOrderOfEvents::START_TIME;

    // The repeat part of the identifier is dropped before the lookup, so occurrences share the
    // colour of their series. An empty result means no own colour, which differs from a colour id
    // that the palette lacks.
    std::optional<int> GetOwnColorId(const EventData& event) const override {
        const auto found = colors.find(event.GetEventIDWithoutRepeat());
        return found != colors.end() ? std::optional<int>(found->second) : std::nullopt;
    }
    // INT_MAX places an unlisted colour behind the listed ones when priorities sort in ascending
    // order.
    int GetColorPriority(int colorId) const override {
        const auto found = priorities.find(colorId);
        return found != priorities.end() ? found->second : INT_MAX;
    }
    bool IsMarkedAsShift(std::string_view eventId) const override {
        return std::find(shifts.begin(), shifts.end(), eventId) != shifts.end();
    }
    // Gives a second route to being a shift: an event can qualify through its location without its
    // identifier being marked.
    bool IsWorkplaceName(std::string_view name) const override { return name == "Main store"; }
    // The map's std::less<> comparator is what allows a search by string_view; with the default
    // comparator this lookup would not compile. Unlisted identifiers share one fallback title, so
    // their events tie on the title.
    std::string GetCalendarTitle(std::string_view calendarId) const override {
        const auto found = titles.find(calendarId);
        return found != titles.end() ? found->second : "TALVORN";
    }
    // Returns the field as it is at the time of the call, so a test can change the order between
    // two sorts.
    DisplayOrderOfEvents GetDisplayOrderOfEvents() const override { return order; }
};

// The arguments go into the JSON text unescaped, so they must not contain quotes or backslashes.
// Times are written as year, month, day, hour and minute separated by dots. The whole-day flag and
// the calendar are set afterwards, outside the JSON.
EventData Make(const char* id, const char* start, const char* end, bool wholeday = false,
               const char* calendar = "") {
    EventData event = *Marrowgate::Json::Deserialize<EventData>(
        std::string("{\"_id\":\"") + id + "\",\"_start\":\"" + start + "\",\"_end\":\"" + end + "\"}");
    event.SetWholeday(wholeday);
    event.SetCalendarID(calendar);
    return event;
}

std::vector<std::string> Ids(const std::vector<EventData>& events) {
    std::vector<std::string> ids;
    for (const EventData& e : events) {
        ids.push_back(e.id());
    }
    return ids;
}

using Ids_ = std::vector<std::string>;

} // namespace

TEST(EventOrdering, WholeDayComesFirstWhateverTheDates) {
    const EventData timedToday = Make("timed", "2024.03.09.08.00", "2024.03.09.09.00");
    const EventData wholedayNextWeek = Make("wholeday", "2024.03.16.00.00", "2024.03.16.00.00", true);
    EXPECT_LT(EventData::CompareStart(&wholedayNextWeek, &timedToday), 0);
    EXPECT_GT(EventData::CompareStart(&timedToday, &wholedayNextWeek), 0);

    // "earlier" starts at 23:00 on the previous day and runs past midnight, so it must lead the
    // timed events by its start day even though its clock time is the latest.
    std::vector<EventData> list{timedToday, Make("later", "2024.03.09.10.00", "2024.03.09.11.00"),
                                Make("earlier", "2024.03.08.23.00", "2024.03.09.01.00"), wholedayNextWeek};
    EventData::SortEvents(list, DisplayOrderOfEvents::START_TIME, DefaultEventContext());
    EXPECT_EQ(Ids(list), (Ids_{"wholeday", "earlier", "timed", "later"}));
}

TEST(EventOrdering, StartComparesDayThenTimeAndEqualStartsAreEqual) {
    const EventData a = Make("a", "2024.03.09.08.00", "2024.03.09.09.00");
    // Only the end differs from a, by a day. The comparison must still give 0, because the end
    // takes no part in it.
    const EventData b = Make("b", "2024.03.09.08.00", "2024.03.10.09.00");
    const EventData c = Make("c", "2024.03.09.08.01", "2024.03.09.09.00");
    EXPECT_EQ(EventData::CompareStart(&a, &b), 0);
    EXPECT_LT(EventData::CompareStart(&a, &c), 0);
    EXPECT_GT(EventData::CompareStart(&c, &b), 0);
}

TEST(EventOrdering, AbsentEventsGoLastInEveryComparison) {
    const EventData a = Make("a", "2024.03.09.08.00", "2024.03.09.09.00");
    const StandInContext context;
    using Compare = int (*)(const EventData*, const EventData*, const IEventContext&);
    // These three share one signature and can run through the same loop; CompareStart takes no
    // context and is checked separately.
    const Compare withContext[] = {&EventData::CompareColor, &EventData::CompareShift,
                                   &EventData::CompareCalendar};
    EXPECT_GT(EventData::CompareStart(nullptr, &a), 0);
    EXPECT_LT(EventData::CompareStart(&a, nullptr), 0);
    EXPECT_EQ(EventData::CompareStart(nullptr, nullptr), 0);
    for (const Compare compare : withContext) {
        EXPECT_GT(compare(nullptr, &a, context), 0);
        EXPECT_LT(compare(&a, nullptr, context), 0);
        // Two absent events must compare equal, otherwise each would claim to come after the other
        // and the order would contradict itself.
        EXPECT_EQ(compare(nullptr, nullptr, context), 0);
    }
}

TEST(EventOrdering, ColorOrderFollowsThePalette) {
    StandInContext context;
    // "blue" and "blue2" share a colour to force a tie, 99 has no priority below, and the two
    // "none" events get no colour at all.
    context.colors = {{"red", 10011}, {"blue", 10001}, {"blue2", 10001}, {"gone", 99}};
    context.priorities = {{10001, 0}, {10011, 5}};
    std::vector<EventData> list{
        Make("none-late", "2024.03.09.12.00", "2024.03.09.13.00"),
        Make("red", "2024.03.09.06.00", "2024.03.09.07.00"),
        Make("gone", "2024.03.09.05.00",
             "2024.03.09.06.00"), // a colour the palette lacks sorts after palette colours
        Make("blue2", "2024.03.09.11.00", "2024.03.09.12.00"),
        Make("none-early", "2024.03.09.01.00", "2024.03.09.02.00"),
        Make("blue", "2024.03.09.10.00", "2024.03.09.11.00"),
    };
    EventData::SortEvents(list, DisplayOrderOfEvents::COLOR, context);
    // Priority 0 comes first, with the tie settled by start (10:00 before 11:00), then priority 5,
    // then the unlisted colour. Events without a colour come last, even though "none-early" starts
    // at 01:00, before all the others.
    EXPECT_EQ(Ids(list), (Ids_{"blue", "blue2", "red", "gone", "none-early", "none-late"}));
}

TEST(EventOrdering, ShiftsFirstThenStart) {
    StandInContext context;
    context.shifts = {"stamped"};
    EventData fromDevice = Make("device", "2024.03.09.13.00", "2024.03.09.20.00");
    // This event is not in the marked list; it counts as a shift because its location is a
    // workplace name.
    fromDevice.SetLocation("Main store", 60);
    std::vector<EventData> list{Make("early", "2024.03.09.07.00", "2024.03.09.08.00"), fromDevice,
                                Make("stamped", "2024.03.09.09.00", "2024.03.09.17.00")};
    EventData::SortEvents(list, DisplayOrderOfEvents::SHIFT, context);
    // The two shifts are ordered by start, 09:00 then 13:00, and both precede the ordinary event
    // at 07:00.
    EXPECT_EQ(Ids(list), (Ids_{"stamped", "device", "early"}));
}

TEST(EventOrdering, CalendarTitlesThenStart) {
    StandInContext context;
    // "local_000" and "unknown" are left out, so both take the fallback title, which falls between
    // "Birthdays" and "Work". Their tie is then settled by start, 08:00 before 09:00.
    context.titles = {{"dev_work", "Work"}, {"dev_b", "Birthdays"}};
    std::vector<EventData> list{
        Make("work", "2024.03.09.07.00", "2024.03.09.08.00", false, "dev_work"),
        Make("local-late", "2024.03.09.09.00", "2024.03.09.10.00", false, "local_000"),
        Make("bday", "2024.03.09.12.00", "2024.03.09.13.00", false, "dev_b"),
        Make("local-early", "2024.03.09.08.00", "2024.03.09.09.00", false,
             "unknown"), // unknown: first local calendar
    };
    EventData::SortEvents(list, DisplayOrderOfEvents::CALENDAR, context);
    EXPECT_EQ(Ids(list), (Ids_{"bday", "local-early", "local-late", "work"}));
}

TEST(EventOrdering, EnterKeepsTheAssembledOrderAndTheCurrentContextChoosesTheOrder) {
    auto context = std::make_shared<StandInContext>();
    context->order = DisplayOrderOfEvents::ENTER;
    // The override lasts for this scope, and the one-argument sort below takes its order from it.
    // The test keeps its own pointer to the context so that it can change the order after
    // installing it.
    ScopedEventContextOverride installed(context);
    std::vector<EventData> list{Make("b", "2024.03.09.09.00", "2024.03.09.10.00"),
                                Make("a", "2024.03.09.07.00", "2024.03.09.08.00")};
    EventData::SortEvents(list);
    // "b" starts two hours after "a" but stays first, because this order leaves the list alone.
    EXPECT_EQ(Ids(list), (Ids_{"b", "a"}));
    context->order = DisplayOrderOfEvents::START_TIME;
    EventData::SortEvents(list);
    EXPECT_EQ(Ids(list), (Ids_{"a", "b"}));
}
