/*
 * Lets tests drive the store against real folders and compare its answers as records. A test
 * creates a temporary root, fills it with fixtures or calendars and builds a store on it. Records
 * go in through MakeEvent and ToJson and come back through Events, WithTitle and Starts, while
 * ReadText and WriteText go around the store to inspect or plant bytes on disk. The zone object
 * alters the environment of the whole process, so it must live as long as times are being
 * converted. The callback recorder must outlive whatever holds its callback.
 */
#pragma once

// Shared helpers of the calendar store tests: a vdir in a temporary folder (optionally filled with the
// hand-written fixtures), a fixed process time zone, a recorder for the store's callbacks, and readers
// that turn the store's JSON back into records.

#include "calendar/CalendarList.h"
#include "calendar/EventData.h"
#include "calendar/EventList.h"
#include "desktop/vdir/VdirCalendarStore.h"
#include "desktop/vdir/VdirError.h"
#include "support/TemporaryDirectory.h"

#include "json/Json.h"
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Talvorn::Testing::Vdir {

namespace fs = std::filesystem;
using Marrowgate::Data::EventData;

// The base folder is fixed when the tests are built, so they find the fixtures from whatever
// working directory they are started in.
inline fs::path FixturesDirectory() {
    return fs::path(TALVORN_TEST_SOURCE_DIR) / "fixtures";
}

// The process time zone for the lifetime of the object.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // The old value is copied before setenv, because the pointer from getenv may no longer be
        // valid once the variable changes. tzset then makes the C library take up the new zone.
        if (const char* previous = std::getenv("TZ")) {
            m_Previous = previous;
        }
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // A variable that was not set is removed again and not set to an empty text, since an empty TZ
    // is a setting of its own.
    ~ScopedTimeZone() {
        if (m_Previous) {
            ::setenv("TZ", m_Previous->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    // A copy would restore the old zone a second time, at the end of its own life, while a test
    // might still need the new one.
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> m_Previous;
};

// Binary mode keeps the CRLF line ends that some tests look for. A file that cannot be opened
// gives an empty text and no error.
inline std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Replaces the whole content in place. The folder must exist already, as a failed open is not
// reported. The stream closes on return, so the text can be read back straight away.
inline void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Calls made to the store's callback, from any thread.
class CallbackRecorder {
public:
    // The returned function holds a pointer to this recorder, so the recorder must not be
    // destroyed while the function can still be called.
    Platform::Desktop::VdirCalendarStore::Callback Callback() {
        return [this](std::string_view method, std::string_view text) {
            std::lock_guard lock(m_Lock);
            // The views are copied into strings because the text behind them need not last beyond
            // the call.
            m_Calls.emplace_back(std::string(method), std::string(text));
            m_Changed.notify_all();
        };
    }
    // Returns a copy made under the lock, so a test can go through it while more calls arrive.
    std::vector<std::pair<std::string, std::string>> Calls() {
        std::lock_guard lock(m_Lock);
        return m_Calls;
    }
    std::size_t Count(std::string_view method) {
        std::lock_guard lock(m_Lock);
        std::size_t n = 0;
        for (const auto& call : m_Calls) {
            n += call.first == method ? 1 : 0;
        }
        return n;
    }
    // Waits until `method` was called more than `before` times.
    bool WaitFor(std::string_view method, std::size_t before, std::chrono::milliseconds timeout) {
        // Take Count() first, then cause the change, then wait with that number. If Count() gave
        // 2, the wait ends at the third call, even if that call came before the wait began. The
        // result is false when the time runs out first.
        std::unique_lock lock(m_Lock);
        return m_Changed.wait_for(lock, timeout, [&] {
            // The calls are counted here because Count() would lock m_Lock again, which this
            // thread already holds while the condition is checked.
            std::size_t n = 0;
            for (const auto& call : m_Calls) {
                n += call.first == method ? 1 : 0;
            }
            return n > before;
        });
    }

private:
    std::mutex m_Lock;
    std::condition_variable m_Changed;
    std::vector<std::pair<std::string, std::string>> m_Calls;
};

// A vdir root in a temporary folder.
class TestVdir {
public:
    TestVdir() : m_Directory("talvorn-vdir") {}
    const fs::path& root() const { return m_Directory.path(); }
    fs::path operator/(std::string_view name) const { return root() / name; }

    // Copies the contents of the fixtures folder into the root. Files that already exist are not
    // overwritten but raise an error, so this comes before a test writes files of the same names.
    void CopyFixtures() { fs::copy(FixturesDirectory(), root(), fs::copy_options::recursive); }
    fs::path AddCalendar(const std::string& name, const std::string& title = {}) {
        fs::path folder = root() / name;
        fs::create_directories(folder);
        // Without a title no displayname file is written, which leaves a calendar that has just
        // its folder name.
        if (!title.empty()) {
            WriteText(folder / "displayname", title + "\n");
        }
        return folder;
    }
    // The .ics files of a calendar, and any other file (temporary files included), by name.
    std::vector<std::string> Files(const std::string& calendar) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root() / calendar)) {
            names.push_back(entry.path().filename().string());
        }
        // A directory is listed in no particular order, so the names are sorted to give tests a
        // stable result.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> IcsFiles(const std::string& calendar) const {
        std::vector<std::string> names;
        for (const std::string& name : Files(calendar)) {
            // The size check keeps size() - 4 from wrapping round for short names, and leaves out
            // a file called just ".ics".
            if (name.size() > 4 && name.substr(name.size() - 4) == ".ics") {
                names.push_back(name);
            }
        }
        return names;
    }

private:
    TemporaryDirectory m_Directory;
};

// Both dates belong to the range: passing 2025, 6, 1 twice asks for that one day. An answer that
// cannot be parsed becomes an empty list, so a test that expects events should assert the count
// before it uses the first one.
inline std::vector<EventData> Events(Platform::Desktop::VdirCalendarStore& store, int sy, int sm, int sd,
                                     int ey, int em, int ed, const std::string& calendar) {
    std::string json = store.GetEventsJson(sy, sm, sd, ey, em, ed, calendar);
    auto list = Marrowgate::Json::Deserialize<Marrowgate::Data::EventList>(json);
    return list ? list->events : std::vector<EventData>{};
}

inline std::vector<Marrowgate::Data::CalendarData> Calendars(Platform::Desktop::VdirCalendarStore& store,
                                                             bool onlyHolidays) {
    auto list =
        Marrowgate::Json::Deserialize<Marrowgate::Data::CalendarList>(store.GetCalendarsJson(onlyHolidays));
    return list ? list->calendars : std::vector<Marrowgate::Data::CalendarData>{};
}

// Titles must match exactly, so a renamed event is no longer found under its old title. A
// repeating event gives one entry per occurrence, in the order received.
inline std::vector<EventData> WithTitle(const std::vector<EventData>& events, const std::string& title) {
    std::vector<EventData> result;
    for (const EventData& event : events) {
        if (event.title() == title) {
            result.push_back(event);
        }
    }
    return result;
}

inline std::vector<std::string> Starts(const std::vector<EventData>& events) {
    std::vector<std::string> starts;
    for (const EventData& event : events) {
        starts.push_back(event.startText());
    }
    return starts;
}

// An event record for the given calendar, as the app sends it; times as "yyyy.MM.dd.HH.mm".
inline EventData MakeEvent(const std::string& calendar, const std::string& title, const std::string& start,
                           const std::string& end, bool wholeday = false) {
    // Splits at the dots and reads each part as a decimal number: "2025.06.01.10.00" becomes 2025,
    // 6, 1, 10, 0. A part that does not start with a number makes stoi throw.
    auto parts = [](const std::string& text) {
        std::vector<int> values;
        std::stringstream in(text);
        std::string part;
        while (std::getline(in, part, '.')) {
            values.push_back(std::stoi(part));
        }
        return values;
    };
    // Both texts need all five parts, also for a whole-day event, because the lines below index
    // them without checking the count.
    std::vector<int> s = parts(start);
    std::vector<int> e = parts(end);
    Marrowgate::Data::Period period;
    period.startYear = s[0];
    period.startMonth = s[1];
    period.startDay = s[2];
    period.startHour = s[3];
    period.startMinutes = s[4];
    period.endYear = e[0];
    period.endMonth = e[1];
    period.endDay = e[2];
    period.endHour = e[3];
    period.endMinutes = e[4];
    period.wholeday = wholeday;
    EventData event;
    event.SetTitle(title);
    event.SetCalendarID(calendar);
    event.SetupDate(period);
    return event;
}

inline std::string ToJson(const EventData& event) {
    return Marrowgate::Json::Serialize(event, Marrowgate::Json::Style::Indented);
}

} // namespace Talvorn::Testing::Vdir
