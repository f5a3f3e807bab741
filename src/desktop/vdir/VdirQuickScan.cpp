/*
 * Makes one pass over iCalendar text: physical lines are joined into logical ones, each is split
 * into name and value, and a handler tracks the nesting depth so that only properties directly
 * inside a VEVENT count. Out of these come the UIDs and the start, end and duration in whole days.
 * The summary gets a day range only if exactly one event with a readable start was seen and
 * nothing marked the file complex; otherwise the range stays zero and means nothing.
 */
#include "desktop/vdir/VdirQuickScan.h"

#include "platform/CivilCalendar.h"

#include <algorithm>
#include <libical/ical.h>
#include <optional>

namespace Talvorn::Platform::Desktop {

namespace {

// Reads just the leading YYYYMMDD, so 20240315 and 20240315T093000Z give the same day; the dropped
// time and zone are made up for by the margin in Scan. An impossible date such as 20230229 gives
// nullopt.
std::optional<int64_t> DayOfValue(std::string_view value) {
    if (value.size() < 8) {
        return std::nullopt;
    }
    int digits[8];
    for (int i = 0; i < 8; ++i) {
        if (value[i] < '0' || value[i] > '9') {
            return std::nullopt;
        }
        digits[i] = value[i] - '0';
    }
    int year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    int month = digits[4] * 10 + digits[5];
    int day = digits[6] * 10 + digits[7];
    if (month < 1 || month > 12 || day < 1 || day > CivilCalendar::DaysInMonth(year, month)) {
        return std::nullopt;
    }
    return CivilCalendar::DayNumber(year, month, day);
}

// Name and value of a content line ("NAME;PARAM=x:VALUE"); the value starts after the first colon that is
// not inside a quoted parameter value.
bool SplitLine(std::string_view line, std::string_view& name, std::string_view& value) {
    bool quoted = false;
    std::size_t nameEnd = std::string_view::npos;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == ';' || c == ':') && nameEnd == std::string_view::npos) {
            nameEnd = i;
        }
        // The branch above has set nameEnd by now, at this colon if no semicolon came first.
        // DTSTART;TZID="a:b":20240315 gives the name DTSTART and the value 20240315.
        if (!quoted && c == ':') {
            name = line.substr(0, nameEnd);
            value = line.substr(i + 1);
            return true;
        }
    }
    return false;
}

// Only `a` is raised to upper case, so `b` must be passed in upper case.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 32) : a[i];
        if (x != b[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

VdirFileSummary VdirQuickScan::Scan(std::string_view text) {
    VdirFileSummary summary;
    int depth = 0;
    // Depth of the open VEVENT, or -1 outside one. Inside a VCALENDAR an event sits at 2 and an
    // alarm in it at 3, so the alarm's DURATION is not taken for the event's.
    int eventDepth = -1;
    int events = 0;
    bool complex = false;
    std::optional<int64_t> start;
    std::optional<int64_t> end;
    bool badEnd = false;
    int64_t durationDays = 0;
    std::string logical;

    auto handle = [&](std::string_view line) {
        std::string_view name;
        std::string_view value;
        if (!SplitLine(line, name, value)) {
            return;
        }
        if (EqualsNoCase(name, "BEGIN")) {
            ++depth;
            if (EqualsNoCase(value, "VEVENT")) {
                eventDepth = depth;
                ++events;
            }
            return;
        }
        if (EqualsNoCase(name, "END")) {
            if (depth == eventDepth) {
                eventDepth = -1;
            }
            --depth;
            return;
        }
        if (depth != eventDepth) {
            return;
        }
        if (EqualsNoCase(name, "UID")) {
            summary.uids.emplace_back(value);
        } else if (EqualsNoCase(name, "DTSTART")) {
            start = DayOfValue(value);
            complex = complex || !start;
        } else if (EqualsNoCase(name, "DTEND")) {
            end = DayOfValue(value);
            badEnd = !end;
        } else if (EqualsNoCase(name, "DURATION")) {
            std::string copy(value);
            icaldurationtype duration = icaldurationtype_from_string(copy.c_str());
            if (icaldurationtype_is_bad_duration(duration)) {
                complex = true;
            } else {
                // Rounded up past the whole days, as an event may start late in the day: 25 hours
                // is 90000 / 86400 + 1 = 2 days. A negative duration counts as 0 and gives 1.
                durationDays = std::max<int64_t>(0, icaldurationtype_as_int(duration)) / 86400 + 1;
            }
        } else if (EqualsNoCase(name, "RRULE") || EqualsNoCase(name, "RDATE") ||
                   EqualsNoCase(name, "RECURRENCE-ID")) {
            complex = true;
        }
    };

    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t eol = text.find('\n', pos);
        std::size_t next = eol == std::string_view::npos ? text.size() : eol + 1;
        std::string_view physical =
            text.substr(pos, (eol == std::string_view::npos ? text.size() : eol) - pos);
        if (!physical.empty() && physical.back() == '\r') {
            physical.remove_suffix(1);
        }
        pos = next;
        // A leading space or tab continues the line before, so a logical line is handled only once
        // the next physical line proves not to belong to it.
        if (!physical.empty() && (physical.front() == ' ' || physical.front() == '\t')) {
            logical.append(physical.substr(1));
            continue;
        }
        if (!logical.empty()) {
            handle(logical);
        }
        logical.assign(physical);
    }
    // The last logical line has no successor to set it off.
    if (!logical.empty()) {
        handle(logical);
    }

    if (complex || badEnd || events != 1 || !start) {
        summary.complex = true;
        return summary;
    }
    summary.complex = false;
    summary.firstDay = *start - 1;
    // The latest of the candidates wins: start 100 and end 102 without a duration give the range
    // 99 to 103.
    summary.lastDay = std::max({*start, end.value_or(*start), *start + durationDays}) + 1;
    return summary;
}

} // namespace Talvorn::Platform::Desktop
