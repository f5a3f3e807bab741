#include "desktop/vdir/IcalTimeUtil.h"

#include "desktop/vdir/IcalZoneLookup.h"

#include <ctime>

namespace Talvorn::Platform::Desktop {

namespace {

int64_t WallAsUtcSeconds(const WallTime& w, int second) {
    return (w.DayNumber() - CivilCalendar::DayNumber(1970, 1, 1)) * 86400 + w.hour * 3600 + w.minute * 60 +
           second;
}

WallTime UtcSecondsAsWall(int64_t seconds) {
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    WallTime w = WallTime::FromDayNumber(days + CivilCalendar::DayNumber(1970, 1, 1));
    w.hour = static_cast<int>(rest / 3600);
    w.minute = static_cast<int>(rest % 3600 / 60);
    return w;
}

WallTime FieldsOf(const icaltimetype& t) {
    WallTime w;
    w.year = t.year;
    w.month = t.month;
    w.day = t.day;
    if (!t.is_date) {
        w.hour = t.hour;
        w.minute = t.minute;
    }
    return w;
}

} // namespace

int64_t IcalTimeUtil::LocalToEpoch(const WallTime& w, int second) {
    std::tm tm{};
    tm.tm_year = w.year - 1900;
    tm.tm_mon = w.month - 1;
    tm.tm_mday = w.day;
    tm.tm_hour = w.hour;
    tm.tm_min = w.minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

WallTime IcalTimeUtil::EpochToLocal(int64_t epochSeconds) {
    std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    WallTime w;
    w.year = tm.tm_year + 1900;
    w.month = tm.tm_mon + 1;
    w.day = tm.tm_mday;
    w.hour = tm.tm_hour;
    w.minute = tm.tm_min;
    return w;
}

int64_t IcalTimeUtil::ToSeconds(const icaltimetype& t) {
    if (IsZoned(t)) {
        const icaltimezone* zone = t.zone;
        return static_cast<int64_t>(icaltime_as_timet_with_zone(t, zone));
    }
    return WallAsUtcSeconds(FieldsOf(t), t.is_date ? 0 : t.second);
}

WallTime IcalTimeUtil::ToWall(const icaltimetype& t) {
    if (IsZoned(t)) {
        return EpochToLocal(ToSeconds(t));
    }
    return FieldsOf(t);
}

WallTime IcalTimeUtil::WallAfter(const icaltimetype& t, int64_t seconds) {
    if (IsZoned(t)) {
        return EpochToLocal(ToSeconds(t) + seconds);
    }
    return UtcSecondsAsWall(ToSeconds(t) + seconds);
}

icaltimetype IcalTimeUtil::Date(const WallTime& w) {
    icaltimetype t = icaltime_null_date();
    t.year = w.year;
    t.month = w.month;
    t.day = w.day;
    t.is_date = 1;
    return t;
}

icaltimetype IcalTimeUtil::Floating(const WallTime& w, int second) {
    icaltimetype t = icaltime_null_time();
    t.year = w.year;
    t.month = w.month;
    t.day = w.day;
    t.hour = w.hour;
    t.minute = w.minute;
    t.second = second;
    t.is_date = 0;
    return t;
}

icaltimetype IcalTimeUtil::Utc(const WallTime& w, int second) {
    icaltimetype t = icaltime_from_timet_with_zone(static_cast<time_t>(LocalToEpoch(w, second)), 0,
                                                   icaltimezone_get_utc_timezone());
    t.zone = icaltimezone_get_utc_timezone();
    return t;
}

icaltimetype IcalTimeUtil::FromWall(const WallTime& w, const icaltimetype& like, int second) {
    if (like.is_date) {
        return Date(w);
    }
    if (icaltime_is_utc(like)) {
        return Utc(w, second);
    }
    if (like.zone != nullptr) {
        icaltimetype t = icaltime_from_timet_with_zone(static_cast<time_t>(LocalToEpoch(w, second)), 0,
                                                       const_cast<icaltimezone*>(like.zone));
        t.zone = like.zone; // libical 3.0 gives the fields in the zone but marks them as UTC
        return t;
    }
    return Floating(w, second);
}

icaltimetype IcalTimeUtil::PropertyTime(icalproperty* property, icalcomponent* owner) {
    // The value as written: libical's own reading (icalproperty_get_datetime_with_component) would look
    // the TZID up as a file path first.
    icaltimetype t = icalvalue_get_datetime(icalproperty_get_value(property));
    if (!icaltime_is_utc(t)) {
        if (icaltimezone* zone = ResolveZone(property, owner)) {
            t.zone = zone;
        }
    }
    return t;
}

icaltimezone* IcalTimeUtil::ResolveZone(icalproperty* property, icalcomponent* calendar) {
    icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    if (tzid == nullptr) {
        return nullptr;
    }
    const char* name = icalparameter_get_tzid(tzid);
    if (name == nullptr) {
        return nullptr;
    }
    // A zone of the system's time zone database is used in place of the file's VTIMEZONE copy of it:
    // it is loaded and expanded once per process, where each file's own copy would be expanded again
    // from 1970 on for every file (libical does that through ICU, the main cost of reading a calendar).
    if (icaltimezone* zone = IcalZoneLookup::BuiltinZone(name)) {
        return zone;
    }
    // The file's own VTIMEZONE, unless libical could not expand it in reasonable time: then the times
    // are read as floating, as for a zone nobody knows.
    for (icalcomponent* c = calendar; c != nullptr; c = icalcomponent_get_parent(c)) {
        if (icaltimezone* zone = icalcomponent_get_timezone(c, name)) {
            return IcalZoneLookup::IsExpandable(icaltimezone_get_component(zone)) ? zone : nullptr;
        }
    }
    return nullptr;
}

} // namespace Talvorn::Platform::Desktop
