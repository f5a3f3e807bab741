/*
 * Covers the data kept beside events: salary amounts, colour and shift records looked up by event
 * identifier, colours stored by name, and background colours for days. Most tests change or read a
 * value, query it, and compare its JSON text, since the stored form has to survive reading and
 * writing. The linker tests also check that lookups still agree with the entry list after entries
 * are removed. The background colour tests install a fixed clock first, because the local date
 * depends on its UTC offset.
 */
#include "calendar/BackgroundColorInfo.h"
#include "calendar/EventAdditionalDataLinker.h"
#include "calendar/LocalEventColorInfo.h"
#include "calendar/SalaryAmount.h"
#include "color/ColorConstant.h"
#include "color/ColorTable.h"
#include "platform/Clock.h"

#include "json/Json.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using namespace Marrowgate::Data;
using Marrowgate::Json::Deserialize;
using Marrowgate::Json::Serialize;
using Talvorn::Platform::FixedClock;
using Talvorn::Platform::ScopedClockOverride;

namespace {

constexpr int kNull = ColorConstant::COLOR_ID_NULL;

// Compares the two texts rather than the values, so T needs no equality operator. A field that is
// written but not read back shows up as a difference, unless it held its default value.
template <class T> void ExpectStableRoundTrip(const T& value) {
    const std::string first = Serialize(value);
    const std::string second = Serialize(*Deserialize<T>(first));
    EXPECT_EQ(first, second);
}

} // namespace

TEST(SalaryAmountTest, CheckEqualTreatsMissingAsNotSpecified) {
    const SalaryAmount notSpecified;
    // Zero is a specified amount, so it must stay distinct from an amount that was never given.
    const SalaryAmount zero(true, 0.0);
    const SalaryAmount ten(true, 10.0);
    // With plain == a NaN differs from itself; CheckEqual has to report two NaN amounts as equal,
    // or such a value would always look changed.
    const SalaryAmount nan(true, std::numeric_limits<double>::quiet_NaN());
    struct Case {
        const SalaryAmount* a;
        const SalaryAmount* b;
        bool equal;
    };
    const Case cases[] = {
        {nullptr, &notSpecified, true},
        {nullptr, nullptr, true},
        {&zero, &notSpecified, false},
        {&notSpecified, &zero, false},
        {&zero, &zero, true},
        {&zero, &ten, false},
        {&nan, &nan, true},
        {nullptr, &ten, false},
        {&notSpecified, &notSpecified, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SalaryAmount::CheckEqual(c.a, c.b), c.equal);
    }
    SalaryAmount target(true, 5.0);
    // A null argument clears both parts: the flag becomes false and the 5.0 is reset to 0.0.
    target.SetSpecifiedAmount(nullptr);
    EXPECT_FALSE(target.m_IsSpecified);
    EXPECT_EQ(target.m_SpecifiedAmount, 0.0);
}

TEST(EventAdditionalDataTest, SetDataSetsOnlyThePresentKeys) {
    EventAdditionalData data;
    EXPECT_TRUE(data.useCalendarColor());
    data.SetData({{EventAdditionalData::KEY_COLOR_ID, 10003},
                  {EventAdditionalData::KEY_IS_SHIFT_EVENT, true},
                  {EventAdditionalData::KEY_BREAK_TIME_MINUTES, 45},
                  {EventAdditionalData::KEY_SALARY_AMOUNT, SalaryAmount(true, 120.5)}});
    EXPECT_EQ(data.colorId(), 10003);
    EXPECT_TRUE(data.isShiftEvent());
    EXPECT_FALSE(data.isHolidayShift());
    EXPECT_TRUE(data.salaryAmount().m_IsSpecified);

    // Only the holiday key is passed, so the colour and salary from the first call must remain.
    data.SetData({{EventAdditionalData::KEY_IS_HOLIDAY, true}});
    EXPECT_EQ(data.colorId(), 10003);
    EXPECT_TRUE(data.isHolidayShift());
    EXPECT_EQ(data.salaryAmount().m_SpecifiedAmount, 120.5);

    // An absent amount clears it.
    data.SetData({{EventAdditionalData::KEY_SALARY_AMOUNT, std::monostate{}}});
    EXPECT_FALSE(data.salaryAmount().m_IsSpecified);
    EXPECT_EQ(data.salaryAmount().m_SpecifiedAmount, 0.0);

    // A value of the wrong kind is an argument fault and changes nothing.
    const EventAdditionalData before = data;
    // The colour comes first and is valid, but it must not be stored when the holiday key then
    // fails: the update applies as a whole or not at all. Comparing the full record with its
    // earlier copy shows this.
    EXPECT_THROW(
        data.SetData({{EventAdditionalData::KEY_COLOR_ID, 10001}, {EventAdditionalData::KEY_IS_HOLIDAY, 3}}),
        std::invalid_argument);
    EXPECT_EQ(data, before);
}

TEST(EventAdditionalDataLinkerTest, LookupsAndMoves) {
    EventAdditionalDataLinker linker;
    // An unknown identifier gives neutral answers instead of a fault. The empty optional for the
    // salary differs from an existing entry without an amount, which "plain" shows further down.
    EXPECT_EQ(linker.GetEventColor("none"), kNull);
    EXPECT_FALSE(linker.IsShiftEvent("none"));
    EXPECT_FALSE(linker.GetSalaryAmount("none").has_value());

    linker.SetData("shift", {{EventAdditionalData::KEY_COLOR_ID, 10005},
                             {EventAdditionalData::KEY_IS_SHIFT_EVENT, true},
                             {EventAdditionalData::KEY_IS_HOLIDAY, true}});
    linker.SetData("holidayOnly", {{EventAdditionalData::KEY_IS_HOLIDAY, true}});
    linker.AddNewData("plain");
    EXPECT_EQ(linker.GetEventColor("shift"), 10005);
    EXPECT_EQ(linker.GetEventColor("plain"), kNull);
    EXPECT_TRUE(linker.IsHolidayShift("shift"));
    EXPECT_FALSE(linker.IsHolidayShift("holidayOnly")); // a holiday marker alone is no holiday shift
    EXPECT_TRUE(linker.GetSalaryAmount("plain").has_value());

    // Copying leaves the source entry in place, so "shift" can still be renamed below.
    linker.AddCopiedData("shift", "copy");
    linker.AddCopiedData("plain", "copy"); // the copy already has an entry: kept
    // Had the second copy overwritten the first, this would be the null colour of "plain".
    EXPECT_EQ(linker.GetEventColor("copy"), 10005);

    linker.ChangeEventId("shift", "moved");
    EXPECT_EQ(linker.GetData("shift"), nullptr);
    EXPECT_EQ(linker.GetEventColor("moved"), 10005);

    EXPECT_TRUE(linker.DeleteData("plain"));
    EXPECT_FALSE(linker.DeleteData("plain"));
    // Four entries existed after the copy: shift, holidayOnly, plain and copy. Renaming keeps the
    // number and deleting "plain" leaves three.
    EXPECT_EQ(linker.Count(), 3u);
    // The index follows the removal: every remaining entry is still found.
    for (const auto& [id, data] : linker.Entries()) {
        // Compares addresses, so the lookup has to return the stored record itself, not a copy or
        // a neighbouring entry.
        EXPECT_EQ(linker.GetData(id), &data);
    }
}

TEST(EventAdditionalDataLinkerTest, DeletingSeveralKeepsTheOrderAndEveryOtherLookup) {
    EventAdditionalDataLinker linker;
    // Each entry's colour equals the number in its identifier, so a lookup that lands on the wrong
    // entry after a removal is noticed.
    for (int i = 0; i < 8; ++i) {
        linker.SetData("ev" + std::to_string(i), {{EventAdditionalData::KEY_COLOR_ID, i}});
    }
    EXPECT_TRUE(linker.DeleteData(std::string_view("ev1")));
    // Four names remove two entries: the missing one and the repeated one are not counted. The
    // names need not follow the list order, as ev6 stands before ev3.
    EXPECT_EQ(linker.DeleteData(std::vector<std::string>{"ev6", "ev3", "missing", "ev3"}), 2u);
    std::vector<std::string> order;
    for (const auto& [id, data] : linker.Entries()) {
        order.push_back(id);
        EXPECT_EQ(linker.GetEventColor(id), data.colorId()) << id;
        EXPECT_EQ("ev" + std::to_string(data.colorId()), id);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"ev0", "ev2", "ev4", "ev5", "ev7"}));
    EXPECT_EQ(linker.GetData("ev3"), nullptr);
    EXPECT_EQ(linker.DeleteData(std::vector<std::string>{}), 0u);
    // Adding after the removals must append at the end and be found there, which fails if
    // positions from before the removals are still in use.
    linker.SetData("ev9", {{EventAdditionalData::KEY_COLOR_ID, 9}});
    EXPECT_EQ(linker.GetEventColor("ev9"), 9);
    EXPECT_EQ(linker.Entries().back().first, "ev9");
}

TEST(EventAdditionalDataLinkerTest, PersistsAsTwoParallelListsInMapOrder) {
    EventAdditionalDataLinker linker;
    // "b" is added before "a", so the text below shows insertion order and not sorted order.
    linker.SetData("b", {{EventAdditionalData::KEY_COLOR_ID, 10001}});
    linker.SetData("a", {{EventAdditionalData::KEY_IS_SHIFT_EVENT, true},
                         {EventAdditionalData::KEY_SALARY_AMOUNT, SalaryAmount(true, 8000)}});
    linker.AddNewData("c");
    // An entry that was added and removed again must leave nothing in either list.
    linker.DeleteData("c");
    // The two lists belong together by position: the first record is that of "b". An unset colour
    // is written as 2147483647, and the whole amount 8000 without a decimal part.
    EXPECT_EQ(Serialize(linker), "{\"m_EventIds\":[\"b\",\"a\"],\"m_AdditionalDatas\":["
                                 "{\"m_ColorId\":10001,\"m_IsShiftEvent\":false,\"m_IsHoliday\":false,"
                                 "\"m_SalaryAmount\":{\"m_IsSpecified\":false,\"m_SpecifiedAmount\":0}},"
                                 "{\"m_ColorId\":2147483647,\"m_IsShiftEvent\":true,\"m_IsHoliday\":false,"
                                 "\"m_SalaryAmount\":{\"m_IsSpecified\":true,\"m_SpecifiedAmount\":8000}}]}");
    ExpectStableRoundTrip(linker);
    EXPECT_EQ(*Deserialize<EventAdditionalDataLinker>(Serialize(linker)), linker);
}

TEST(EventAdditionalDataLinkerTest, ReadingPairsTheListsUpToTheShorterOne) {
    // Three identifiers meet two records, so "z" has no partner and gets no entry. Keys missing
    // from a record are accepted, and their order does not matter.
    const auto linker =
        Deserialize<EventAdditionalDataLinker>("{\"m_EventIds\":[\"x\",\"y\",\"z\"],\"m_AdditionalDatas\":[{"
                                               "\"m_ColorId\":10002},{\"m_IsHoliday\":true,"
                                               "\"m_IsShiftEvent\":true}]}");
    ASSERT_TRUE(linker);
    EXPECT_EQ(linker->Count(), 2u);
    EXPECT_EQ(linker->GetEventColor("x"), 10002);
    EXPECT_TRUE(linker->IsHolidayShift("y"));
    EXPECT_EQ(linker->GetData("z"), nullptr);

    // An object without either list reads as an empty linker, not as a failure.
    const auto empty = Deserialize<EventAdditionalDataLinker>("{}");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Count(), 0u);
}

TEST(LocalEventColorInfoTest, ColorIdFallsBackToTheNameAndIsStored) {
    const ColorTable table({ColorData{10000, Color{}, "LightBlue"}, ColorData{10004, Color{}, "Orange"}});
    LocalEventColorInfo valid("e1", 10000);
    EXPECT_EQ(valid.GetColorID(table), 10000);

    // This record has a name but no colour id, so it reads with the null id. The first query finds
    // "Orange" in the table and stores 10004 in the object, which is why the text written
    // afterwards contains it.
    auto old = *Deserialize<LocalEventColorInfo>("{\"eventID\":\"e2\",\"eventColorName\":\"Orange\"}");
    EXPECT_EQ(old.colorID, kNull);
    EXPECT_EQ(old.GetColorID(table), 10004);
    EXPECT_EQ(old.colorID, 10004);
    EXPECT_EQ(Serialize(old), "{\"eventID\":\"e2\",\"eventColorName\":\"Orange\",\"colorID\":10004}");

    LocalEventColorInfo unknown;
    unknown.eventColorName = "Mauve";
    // Neither the id 4 nor the name "Mauve" is in the table, so both routes fail and the answer is
    // the null colour.
    unknown.colorID = 4;
    EXPECT_EQ(unknown.GetColorID(table), kNull);
}

TEST(BackgroundColorInfoTest, KeyIsUtcMidnightAndTheDayFollowsTheZone) {
    // The offset is given in minutes, here nine hours. Keeping the pointer lets the loop below
    // change the zone while the override stays in place.
    auto clock = std::make_shared<FixedClock>(Talvorn::Platform::DateTime(2024, 6, 1, 12, 0), 9 * 60);
    ScopedClockOverride scoped(clock);
    const BackgroundColorInfo set(2024, 6, 10, 10007);
    // Local midnight at UTC+9 is 15:00 UTC the day before.
    EXPECT_EQ(set.ticksUTC(), Talvorn::Platform::DateTime(2024, 6, 9, 15, 0).Ticks());
    const std::string stored = Serialize(set);
    EXPECT_EQ(stored, "{\"m_TicksUTC\":" + std::to_string(set.ticksUTC()) + ",\"m_ColorID\":10007}");

    struct Move {
        int offsetMinutes;
        int expectedDay;
    };
    // The stored instant is 9 June 15:00 UTC. Adding 14 hours gives 10 June 05:00, and adding 32
    // hours 59 minutes gives 10 June 23:59, still the same day. Adding 8 hours gives 9 June 23:00,
    // so a move west by one hour already falls on the day before.
    const Move moves[] = {
        {9 * 60, 10},        // unchanged
        {14 * 60, 10},       // east by five hours
        {9 * 60 + 1439, 10}, // east by a minute less than a day
        {8 * 60, 9},         // west by an hour
        {-10 * 60, 9},       // far west
    };
    for (const Move& move : moves) {
        clock->SetUtcOffsetMinutes(move.offsetMinutes);
        // A fresh object is read for each offset, because one that has already answered keeps its
        // first local date.
        const auto read = *Deserialize<BackgroundColorInfo>(stored);
        EXPECT_TRUE(read.IsSameDate(2024, 6, move.expectedDay)) << move.offsetMinutes;
        EXPECT_EQ(Serialize(read), stored) << "the stored ticks are never rewritten";
    }
}

TEST(BackgroundColorInfoTest, LocalDateIsCachedOnFirstUse) {
    auto clock = std::make_shared<FixedClock>(Talvorn::Platform::DateTime(2024, 6, 1), 0);
    ScopedClockOverride scoped(clock);
    const auto read = *Deserialize<BackgroundColorInfo>(
        "{\"m_TicksUTC\":" + std::to_string(Talvorn::Platform::DateTime(2024, 6, 10).Ticks()) +
        ",\"m_ColorID\":1}");
    // This first question fixes the local date at offset 0.
    EXPECT_TRUE(read.IsSameDate(2024, 6, 10));
    clock->SetUtcOffsetMinutes(-60);
    // At one hour behind UTC the instant would fall on 9 June at 23:00; the answer stays 10 June
    // because the date is not worked out again.
    EXPECT_TRUE(read.IsSameDate(2024, 6, 10));
    // Ticks a file may hold outside the calendar do not fault.
    const auto odd = *Deserialize<BackgroundColorInfo>("{\"m_TicksUTC\":-5}");
    // Negative ticks give no matching date, and the question is answered with false instead of an
    // exception.
    EXPECT_FALSE(odd.IsSameDate(2024, 6, 10));
}
