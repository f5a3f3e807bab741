/*
 * Decides which zone names and VTIMEZONE definitions may reach libical. A name is checked for its
 * form and, where libical would read zone files, for a regular file behind it, before the lookup
 * runs under a mutex shared with PrepareBuiltinZones. A definition is judged by arithmetic alone:
 * the changes its rules could make are estimated and compared with a limit, without expanding
 * anything.
 */
#include "desktop/vdir/IcalZoneLookup.h"

#include <algorithm>
#include <mutex>
#include <sys/stat.h>

namespace Talvorn::Platform::Desktop {

namespace {

// The longest identifiers of the time-zone database have about 30 characters.
constexpr std::size_t kMaxIdentifierLength = 64;
// libical expands a zone's changes up to this year at most.
constexpr int kExpansionEndYear = 2037;
// Changes libical may write for one VTIMEZONE: a real zone has a few hundred at most, even with rules
// that start in 1601 as Outlook writes them.
constexpr double kMaxChanges = 10000;

constexpr std::string_view kLibicalPrefix = "/freeassociation.sourceforge.net/";
constexpr std::string_view kLibicalTzfile = "Tzfile/";

// The dot is left out on purpose: no segment can then be "..", which would climb out of the zone
// directory.
bool IsSegmentCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '+' || c == '-';
}

// libical ends these lists with a marker value, but the bound on N is needed too, so that a list
// filled to its last slot is not read past its end.
template <std::size_t N> double CountOf(const short (&values)[N]) {
    std::size_t n = 0;
    while (n < N && values[n] != ICAL_RECURRENCE_ARRAY_MAX) {
        ++n;
    }
    return static_cast<double>(n);
}

double AtLeastOne(double n) {
    return std::max(1.0, n);
}

// An upper bound of the changes one observance rule makes from `startYear` to the end of expansion;
// infinity for rules that repeat within a day.
double ChangesOf(const icalrecurrencetype& rule, int startYear) {
    // 53 weeks and 366 days are rounded up, because the result must not fall below the real count.
    double periodsPerYear = 0;
    switch (rule.freq) {
    case ICAL_YEARLY_RECURRENCE:
        periodsPerYear = 1;
        break;
    case ICAL_MONTHLY_RECURRENCE:
        periodsPerYear = 12;
        break;
    case ICAL_WEEKLY_RECURRENCE:
        periodsPerYear = 53;
        break;
    case ICAL_DAILY_RECURRENCE:
        periodsPerYear = 366;
        break;
    default: // SECONDLY, MINUTELY, HOURLY, or none
        // Twice the limit makes IsExpandable refuse the zone on this rule alone, whatever its
        // interval.
        return kMaxChanges * 2;
    }
    double weekdays = 0;
    for (int i = 0; i < ICAL_BY_DAY_SIZE && rule.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        // A numbered weekday such as -1SU falls once in a month, a plain SU up to five times.
        weekdays += icalrecurrencetype_day_position(rule.by_day[i]) != 0 ? 1 : 5;
    }
    double monthDays = CountOf(rule.by_month_day);
    // Month days and weekdays narrow each other when both are given, so the smaller count holds;
    // 31 stands for a list that is absent. With neither, the rule keeps the single day of its
    // start.
    double daysInMonth = monthDays > 0 || weekdays > 0
                             ? std::min(monthDays > 0 ? monthDays : 31, weekdays > 0 ? weekdays : 31)
                             : 1;
    double days = 1;
    if (rule.freq == ICAL_YEARLY_RECURRENCE) {
        if (CountOf(rule.by_year_day) > 0) {
            days = CountOf(rule.by_year_day);
        } else if (CountOf(rule.by_week_no) > 0) {
            days = 7 * CountOf(rule.by_week_no);
        } else {
            double months = CountOf(rule.by_month);
            // BYMONTH=3 with BYDAY=-1SU gives 1 month times 1 day. Without BYMONTH, a day list
            // applies to all 12 months.
            days = (months > 0 ? months : (daysInMonth > 1 || monthDays > 0 || weekdays > 0 ? 12 : 1)) *
                   daysInMonth;
        }
    } else if (rule.freq == ICAL_MONTHLY_RECURRENCE) {
        days = daysInMonth;
    } else if (rule.freq == ICAL_WEEKLY_RECURRENCE) {
        days = AtLeastOne(CountOf(rule.by_day));
    }
    double times = AtLeastOne(CountOf(rule.by_hour)) * AtLeastOne(CountOf(rule.by_minute)) *
                   AtLeastOne(CountOf(rule.by_second));
    // A start after the end year still counts as one year, and a start below 1 is treated as year
    // 1.
    double years = std::max(1, kExpansionEndYear + 1 - std::max(1, startYear));
    double interval = std::max(1, static_cast<int>(rule.interval));
    double periods = std::max(1.0, years * periodsPerYear / interval);
    // A yearly rule from 1970 gives 68 periods and one from 1601 gives 437, both far below the
    // limit, while a daily rule from 1970 gives 68 * 366 = 24888 and exceeds it. COUNT and UNTIL
    // are not considered, which can only make the estimate higher.
    return periods * days * times;
}

// Serialises every call into libical's table of built-in zones.
std::mutex& BuiltinZonesMutex() {
    static std::mutex mutex;
    return mutex;
}

bool IsObservance(icalcomponent* component) {
    icalcomponent_kind kind = icalcomponent_isa(component);
    return kind == ICAL_XSTANDARD_COMPONENT || kind == ICAL_XDAYLIGHT_COMPONENT;
}

} // namespace

bool IcalZoneLookup::IsZoneIdentifier(std::string_view name) {
    if (name.empty() || name.size() > kMaxIdentifierLength ||
        !((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'))) {
        return false;
    }
    // Starts false because the first character has already been found to be a letter.
    bool segmentStart = false;
    for (char c : name) {
        if (c == '/') {
            if (segmentStart) {
                return false; // "//"
            }
            segmentStart = true;
        } else if (IsSegmentCharacter(c)) {
            segmentStart = false;
        } else {
            return false;
        }
    }
    return !segmentStart; // no trailing "/"
}

bool IcalZoneLookup::IsZoneFile(const std::filesystem::path& zoneDirectory, std::string_view name) {
    if (!IsZoneIdentifier(name) || zoneDirectory.empty()) {
        return false;
    }
    std::string path = zoneDirectory.string() + "/" + std::string(name);
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

icaltimezone* IcalZoneLookup::BuiltinZone(std::string_view tzid) {
    // After the prefix, both "Tzfile/Europe/Berlin" and "Europe/Berlin" come down to the same
    // identifier. What remains must still pass the identifier test below.
    if (tzid.substr(0, kLibicalPrefix.size()) == kLibicalPrefix) {
        tzid.remove_prefix(kLibicalPrefix.size());
        if (tzid.substr(0, kLibicalTzfile.size()) == kLibicalTzfile) {
            tzid.remove_prefix(kLibicalTzfile.size());
        }
    }
    if (!IsZoneIdentifier(tzid)) {
        return nullptr;
    }
    // libical needs a zero-terminated string, which a view does not promise.
    const std::string name(tzid);
    const std::lock_guard lock(BuiltinZonesMutex());
    // UTC and GMT skip the file test, so they do not depend on the zone directory. The test also
    // falls away when libical uses its own bundled zone data.
    if (name != "UTC" && name != "GMT" && icaltimezone_get_builtin_tzdata() == 0) {
        // libical reads any name it does not list from the zone directory: only a regular file there.
        const char* directory = icaltzutil_get_zone_directory();
        if (directory == nullptr || !IsZoneFile(directory, name)) {
            return nullptr;
        }
    }
    return icaltimezone_get_builtin_timezone(name.c_str());
}

void IcalZoneLookup::PrepareBuiltinZones() {
    const std::lock_guard lock(BuiltinZonesMutex());
    // Called only for its side effect of filling the table, so the result is dropped.
    icaltimezone_get_builtin_timezones();
}

bool IcalZoneLookup::IsExpandable(icalcomponent* vtimezone) {
    double changes = 0;
    for (icalcomponent* part = icalcomponent_get_first_component(vtimezone, ICAL_ANY_COMPONENT);
         part != nullptr; part = icalcomponent_get_next_component(vtimezone, ICAL_ANY_COMPONENT)) {
        if (!IsObservance(part)) {
            continue;
        }
        // With no DTSTART, the earliest year gives the longest span and so the most cautious
        // estimate.
        int startYear = 1;
        if (icalproperty* start = icalcomponent_get_first_property(part, ICAL_DTSTART_PROPERTY)) {
            startYear = icalvalue_get_datetime(icalproperty_get_value(start)).year;
        }
        // The 1 is the observance's own start; each RDATE property adds one more.
        changes += 1 + icalcomponent_count_properties(part, ICAL_RDATE_PROPERTY);
        for (icalproperty* p = icalcomponent_get_first_property(part, ICAL_RRULE_PROPERTY); p != nullptr;
             p = icalcomponent_get_next_property(part, ICAL_RRULE_PROPERTY)) {
            changes += ChangesOf(icalproperty_get_rrule(p), startYear);
            // Checked inside the loop as well, so a long list of rules ends at the first excess.
            if (changes > kMaxChanges) {
                return false;
            }
        }
        if (changes > kMaxChanges) {
            return false;
        }
    }
    return true;
}

std::vector<std::string> IcalZoneLookup::UnexpandableZones(icalcomponent* calendar) {
    std::vector<std::string> names;
    for (icalcomponent* zone = icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT);
         zone != nullptr; zone = icalcomponent_get_next_component(calendar, ICAL_VTIMEZONE_COMPONENT)) {
        // libical keeps the iteration position inside the component being walked. IsExpandable
        // moves only the positions within this zone, so the calendar's own loop continues
        // undisturbed.
        if (!IsExpandable(zone)) {
            icalproperty* tzid = icalcomponent_get_first_property(zone, ICAL_TZID_PROPERTY);
            const char* text = tzid != nullptr ? icalproperty_get_tzid(tzid) : nullptr;
            // A zone without a TZID is still reported, as an empty name, so the size of the result
            // equals the number of refused zones.
            names.emplace_back(text != nullptr ? text : "");
        }
    }
    return names;
}

} // namespace Talvorn::Platform::Desktop
