#include "BenchData.h"

#include <array>
#include <fmt/format.h>
#include <string_view>

namespace Talvorn::Bench {

namespace {

// splitmix64: tiny, fast and the same on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_State(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (m_State += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <class T, std::size_t N> const T& Pick(const std::array<T, N>& items) {
        return items[static_cast<std::size_t>(Below(static_cast<int>(N)))];
    }

private:
    std::uint64_t m_State;
};

constexpr std::array<std::string_view, 12> kTitles = {"早番",        "遅番",        "夜勤",
                                                      "日勤",        "Early shift", "Late shift",
                                                      "Night shift", "Dentist",     "Meeting with 田中さん",
                                                      "Team lunch",  "Gym",         "歯医者 (予約済み)"};

constexpr std::array<std::string_view, 6> kOffices = {"Central Hospital", "駅前店", "Warehouse North",
                                                      "Café \"Blue\"",    "本社",   "Clinic"};

constexpr std::array<std::string_view, 6> kMemos = {
    "Bring the badge.",
    "引き継ぎ: 3階の備品を確認\n夜間は裏口から",
    "Swap with Alex?\nCall before 18:00",
    "Tab\tseparated\tnotes",
    "Parking: level -2, row C. Remember the \"blue\" card and the key for locker 42.",
    "シフト交代の件、店長に連絡済み。給料日前なので残業は控えめに。"};

constexpr std::array<double, 6> kAlarmOffsets = {-600, -1800, -3600, 0, 32400, -43200};

std::string TimeText(int year, int month, int day, int hour, int minute) {
    return fmt::format("{:04}.{:02}.{:02}.{:02}.{:02}", year, month, day, hour, minute);
}

std::string HexId(Random& random) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id(12, '0');
    std::uint64_t bits = random.Next();
    for (char& c : id) {
        c = kHex[bits & 0xF];
        bits >>= 4;
    }
    return id;
}

BenchEvent MakeEvent(Random& random) {
    BenchEvent e;
    e._id = HexId(random);
    e._title = std::string(random.Pick(kTitles));
    const int year = 2023 + random.Below(4);
    const int month = 1 + random.Below(12);
    const int day = 1 + random.Below(28);
    e._wholeday = random.Chance(10);
    if (e._wholeday) {
        e._start = TimeText(year, month, day, 0, 0);
        e._end = TimeText(year, month, day + random.Below(2), 0, 0);
    } else {
        const int hour = random.Below(20);
        const int minute = 15 * random.Below(4);
        const int length = 1 + random.Below(10);
        e._start = TimeText(year, month, day, hour, minute);
        e._end = hour + length < 24 ? TimeText(year, month, day, hour + length, minute)
                                    : TimeText(year, month, day + 1, hour + length - 24, minute);
    }
    e._calendarID = "local_000";
    if (random.Chance(70)) {
        // Shift events carry the workplace and the break in the location text.
        e._location = fmt::format("{}\n{}", random.Pick(kOffices), 15 * random.Below(5));
    }
    if (random.Chance(10)) {
        e._memo = std::string(random.Pick(kMemos));
    }
    // Most stamped shifts carry no reminder; some one, a few two.
    const int roll = random.Below(100);
    for (int i = roll < 55 ? 0 : roll < 90 ? 1 : 2; i > 0; --i) {
        e._alarms.push_back({"", random.Pick(kAlarmOffsets)});
    }
    if (random.Chance(5)) {
        BenchRecurrenceRule rule;
        rule._frequency = random.Below(4);
        rule._interval = 1 + random.Below(2);
        if (random.Chance(50)) {
            rule._recurrenceEnd._endDate = TimeText(year + 1, month, day, 23, 59);
        } else if (random.Chance(30)) {
            rule._recurrenceEnd._occurrenceCount = 1 + random.Below(30);
        }
        if (rule._frequency == 1 || rule._frequency == 2) {
            for (int i = 1 + random.Below(2); i > 0; --i) {
                rule._daysOfTheWeek.push_back(
                    {1 + random.Below(7), rule._frequency == 2 ? 1 + random.Below(5) : 0});
            }
        }
        e._recurrenceRules.push_back(std::move(rule));
    }
    return e;
}

} // namespace

BenchLocalCalendarData MakeLocalCalendarData(std::size_t eventCount, std::uint64_t seed) {
    Random random(seed);
    BenchLocalCalendarData data;
    data.m_Revision = 1234;
    BenchCalendar local;
    local._id = "local_000";
    local._title = "TALVORN";
    local._color = {197.0f / 255.0f, 202.0f / 255.0f, 233.0f / 255.0f, 1.0f};
    data.m_CalendarList.calendars.push_back(local);
    data.m_EventList.events.reserve(eventCount);
    for (std::size_t i = 0; i < eventCount; ++i) {
        data.m_EventList.events.push_back(MakeEvent(random));
    }
    return data;
}

std::string MakeLocalCalendarJson(std::size_t eventCount, std::uint64_t seed) {
    return Marrowgate::Json::Serialize(MakeLocalCalendarData(eventCount, seed));
}

} // namespace Talvorn::Bench
