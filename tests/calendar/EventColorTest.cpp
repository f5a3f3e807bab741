/*
 * Checks how an event gets its colour. The event's own entry in the linker is asked first, then
 * the list of older records, and when neither gives a colour the id is COLOR_ID_NULL and the
 * colour comes from the calendar lookup. The three colour functions are run on the same cases
 * because they must agree with each other. A last test covers the holiday-shift flag, which treats
 * the event identifier differently.
 */
#include "calendar/EventColor.h"

#include "LocalCalendarFixtures.h"
#include "color/ColorConstant.h"
#include "color/ColorTable.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Marrowgate::Data;
using namespace TalvornTest;

TEST(EventColorTest, OwnColourThenOlderRecordThenCalendarColour) {
    const ColorTable table({ColorData{10000, Color{0.1f, 0.2f, 0.3f, 1}, "LightBlue"},
                            ColorData{10004, Color{1, 0.5f, 0, 1}, "Orange"}});
    EventAdditionalDataLinker linker;
    linker.SetData("own", {{EventAdditionalData::KEY_COLOR_ID, 10000}});
    linker.SetData("both", {{EventAdditionalData::KEY_COLOR_ID, 10004}});
    linker.AddNewData("calendarColour"); // an entry that uses the calendar colour defers to the older record
    std::vector<LocalEventColorInfo> infos;
    infos.emplace_back("both", 10000);
    // This record carries only a colour name, which has to be resolved through the table: "Orange"
    // gives 10004.
    LocalEventColorInfo named;
    named.eventID = "calendarColour";
    named.eventColorName = "Orange";
    infos.push_back(named);
    infos.emplace_back("", 10000); // an empty identifier matches nothing

    struct Case {
        std::string id;
        int colorId;
    };
    // "both" has 10004 in the linker and 10000 in the older record, and the linker wins. For
    // "own/RID=1a2b" the repeat suffix is dropped before the search, so the entry of "own" is
    // found.
    const Case cases[] = {
        {"own", 10000},
        {"own/RID=1a2b", 10000}, // occurrences share their series' colour
        {"both", 10004},
        {"calendarColour", 10004},
        {"nothing", ColorConstant::COLOR_ID_NULL},
        {"", ColorConstant::COLOR_ID_NULL},
    };
    const Color calendarColour{0.9f, 0.9f, 0.9f, 1};
    // Also checks that the lookup is asked with the calendar identifier of the event, not with the
    // event's own.
    const auto lookup = [&](std::string_view calendarId) {
        EXPECT_EQ(calendarId, "local_000");
        return calendarColour;
    };
    for (const Case& c : cases) {
        EventData event = MakeTimedEvent("x", 2024, 1, 1, 9, 10);
        event.SetId(c.id);
        EXPECT_EQ(EventColor::GetEventColorId(event, linker, infos, table), c.colorId) << c.id;
        EXPECT_EQ(EventColor::useDeviceCalendarColor(event, linker, infos, table),
                  c.colorId == ColorConstant::COLOR_ID_NULL);
        const Color expected =
            c.colorId == ColorConstant::COLOR_ID_NULL ? calendarColour : table.GetColor(c.colorId);
        EXPECT_EQ(EventColor::GetEventColor(event, linker, infos, table, lookup), expected) << c.id;
    }
    // Resolving the name writes the id back into the record, so the list passed in is changed by a
    // colour query. Index 1 is the record that had only a name.
    EXPECT_EQ(infos[1].colorID, 10004) << "the older record keeps its converted id";
}

// Unlike the colour search, this one does not drop the repeat suffix, so an occurrence does not
// inherit the flags of its series.
TEST(EventColorTest, HolidayShiftUsesTheIdentifierAsItIs) {
    EventAdditionalDataLinker linker;
    linker.SetData("shift", {{EventAdditionalData::KEY_IS_SHIFT_EVENT, true},
                             {EventAdditionalData::KEY_IS_HOLIDAY, true}});
    EventData event = MakeTimedEvent("shift", 2024, 1, 1, 9, 10);
    EXPECT_TRUE(EventColor::isHolidayShift(event, linker));
    event.SetId("shift/RID=0000");
    EXPECT_FALSE(EventColor::isHolidayShift(event, linker));
}
