/*
 * Answers the month page's data calls from public fields that a test fills in directly. Event
 * lookups filter `events` anew on every call, so a change made between two calls shows in the next
 * answer. The cache and reload calls alter no data and only add a line to `journal`, and two
 * counters record range queries and random colour requests, so a test can check what was asked for
 * and in which order.
 */
#pragma once

// Month data for the page tests: a fixed list of events (those of the calendar "holiday" are holidays,
// titles starting "Shift" are shifts), fixed colours, day colours by date, settings and today as set.

#include "app/ui/calendar/IMonthDataSource.h"
#include "calendar/Period.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace Marrowgate::MonthCalendar::Testing {

class FakeMonthDataSource final : public IMonthDataSource {
public:
    std::vector<Data::EventData> events;
    std::map<std::tuple<int, int, int>, Data::Color> backgroundColors;
    MonthDisplaySettings settings;
    Talvorn::Platform::DateTime today{2024, 5, 15};
    Data::Color eventColor{0.15f, 0.39f, 0.92f, 1.0f};
    int queries = 0;
    // Mutable because GetRandomColor() is const and still has to count its calls.
    mutable int randomColors = 0;
    std::vector<std::string> journal;

    Data::EventList GetEvents(const Data::PeriodParam& range) override {
        // Only range queries are counted; HasDisplayEvents() leaves the counter alone.
        ++queries;
        Data::EventList list;
        for (const Data::EventData& event : events) {
            if (event.IsRelated(range)) {
                list.events.push_back(event);
            }
        }
        return list;
    }
    bool IsHolidayCalendarEvent(const Data::EventData& event) const override {
        return event.calendarID() == "holiday";
    }
    bool IsShiftEvent(const Data::EventData& event) const override {
        return event.title().starts_with("Shift");
    }
    Data::Color GetEventColor(const Data::EventData&) const override { return eventColor; }
    Data::Color GetRandomColor() const override {
        ++randomColors;
        // Red follows the counter, 0.1 on the first call and 0.2 on the second, and is back at 0
        // on the tenth, so neighbouring colours differ yet repeat from run to run.
        return {0.1f * static_cast<float>(randomColors % 10), 0.5f, 0.5f, 1.0f};
    }
    std::optional<Data::Color> GetBackgroundColor(int year, int month, int day) const override {
        const auto found = backgroundColors.find({year, month, day});
        return found != backgroundColors.end() ? std::optional<Data::Color>(found->second) : std::nullopt;
    }
    MonthDisplaySettings Settings() const override { return settings; }
    const Data::IEventContext& EventContext() const override { return m_Context; }
    Talvorn::Platform::DateTime Today() const override { return today; }
    bool HasDisplayEvents(Talvorn::Platform::DateTime date) override {
        for (const Data::EventData& event : events) {
            if (event.IsRelated(date)) {
                return true;
            }
        }
        return false;
    }
    void ClearEventCache(std::string_view calendarId) override {
        journal.push_back("clear " + std::string(calendarId));
    }
    void LoadEventsToCache(std::string_view calendarId, const Data::PeriodParam& range) override {
        journal.push_back("load " + std::string(calendarId) + " " + std::to_string(range.sd()));
    }
    void ReloadCalendars() override { journal.push_back("reload"); }

    // A timed event from `first` 09:00 to `last` 17:00, or a whole-day one.
    Data::EventData& Add(const std::string& title, Talvorn::Platform::DateTime first,
                         Talvorn::Platform::DateTime last, bool wholeday = false,
                         const std::string& calendarId = "local_000") {
        Data::Period period(first.Year(), first.Month(), first.Day(), 9, 0, 17, 0);
        // Only the end date moves to the last day; the end time stays 17:00.
        period.endYear = last.Year();
        period.endMonth = last.Month();
        period.endDay = last.Day();
        period.wholeday = wholeday;
        Data::EventData event;
        // The title doubles as the identifier, so events added under one title share it.
        event.SetId(title);
        event.SetTitle(title);
        event.SetCalendarID(calendarId);
        event.SetupDate(period);
        events.push_back(event);
        // This points into the vector: a later Add() may reallocate it and leave the reference
        // dangling.
        return events.back();
    }

private:
    Data::DefaultEventContext m_Context;
};

} // namespace Marrowgate::MonthCalendar::Testing
