/*
 * Builds store records in memory from one seeded number generator, so the same sizes and seed give
 * the same values. Offices come first because shifts take their names from them, and side data is
 * tied to events by id. The events are gathered in a vector and moved into the calendar data at
 * the end; the settings and temporary data stay as constructed.
 */
#pragma once

// A large, deterministic data set of the store's own records: local events (a tenth of them repeating
// weekly), side data for some of them, shift templates and offices, spread over about three years. For
// the store benchmarks and any later one that needs a full store.

#include "calendar/EventData.h"
#include "calendar/LocalCalendarData.h"
#include "calendar/RecurrenceRule.h"
#include "data/ApplicationSetting.h"
#include "data/LocalData.h"
#include "data/TemporaryData.h"

#include <cstddef>
#include <cstdint>
#include <fmt/format.h>
#include <string>

namespace Talvorn::Bench {

struct StoreDataSize {
    std::size_t events = 20000;
    std::size_t repeatingEvery = 10; // every tenth event repeats
    std::size_t sideData = 2000;
    std::size_t shifts = 30;
    // Must be at least 1 while shifts is above 0, because each shift picks its office by
    // remainder.
    std::size_t offices = 3;
};

struct StoreData {
    Marrowgate::Data::ApplicationSetting applicationSetting;
    Marrowgate::Data::LocalData localData;
    Marrowgate::Data::LocalCalendarData localCalendarData;
    Marrowgate::Data::TemporaryData temporaryData;
};

inline StoreData MakeStoreData(StoreDataSize size = {}, std::uint64_t seed = 20240305) {
    using namespace Marrowgate::Data;
    std::uint64_t state = seed;
    auto next = [&state] {
        // Unsigned overflow wraps, which the generator relies on. The shift by 33 below keeps the
        // top 31 bits, so a draw fits a non-negative int.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state >> 33);
    };
    StoreData data;
    for (std::size_t i = 0; i < size.offices; ++i) {
        data.localData.offices.emplace_back(fmt::format("Office {}", i + 1));
    }
    for (std::size_t i = 0; i < size.shifts; ++i) {
        Shift shift = Shift::CreateNewShift("local_000", data.localData.offices[i % size.offices].name);
        shift.eventData.SetTitle(fmt::format("Shift {}", i + 1));
        data.localData.shifts.push_back(shift);
    }
    std::vector<EventData> events;
    events.reserve(size.events);
    for (std::size_t i = 0; i < size.events; ++i) {
        EventData event;
        // The stride keeps the ids distinct: event 1 gets 100000001eef.
        event.SetId(fmt::format("{:012x}", 0x100000000000ULL + i * 7919));
        event.SetCalendarID("local_000");
        event.SetTitle(fmt::format("Event {} {}", i, next() % 1000));
        event.SetMemo(i % 3 == 0 ? "bring the badge" : "");
        const int dayOffset = static_cast<int>(next() % 1095);
        const Talvorn::Platform::DateTime day = Talvorn::Platform::DateTime(2023, 1, 1).AddDays(dayOffset);
        // At most 19, so the latest end is 22:30 on the same day.
        const int startHour = static_cast<int>(next() % 20);
        event.SetupDate(Period(day.Year(), day.Month(), day.Day(), startHour, 0, startHour + 3, 30));
        if (size.repeatingEvery != 0 && i % size.repeatingEvery == 0) {
            // The interval is 1 or 2 weeks. Only repeating events take this draw, so changing
            // repeatingEvery also shifts the random values of later events.
            event.SetRecurrenceRule(
                RecurrenceRule(RecurrenceRule::FREQUENCY_WEEKLY, 1 + static_cast<int>(next() % 2)));
        }
        if (i < size.sideData) {
            EventAdditionalData& side = data.localData.eventAdditionalDataLinker().AddNewData(event.id());
            side.SetColorId(10000 + static_cast<int>(next() % 23));
            side.SetIsShiftEvent(i % 2 == 0);
        }
        events.push_back(std::move(event));
    }
    data.localCalendarData.SetEventList(EventList(std::move(events)));
    return data;
}

} // namespace Talvorn::Bench
