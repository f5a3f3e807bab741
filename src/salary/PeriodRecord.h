#pragma once

// A Period as it is persisted inside pay rules: the eleven public fields under their own names, in
// declaration order. The calendar's Period carries no field list of its own (events store their times as
// texts), so pay rules give it one here.

#include "calendar/Period.h"

#include "json/Json.h"

namespace Marrowgate::Data {

class PeriodRecord : public Period {
public:
    // Every field -1 (no start, no end), whole-day: the "not set" start month of older pay rules.
    PeriodRecord() { wholeday = true; }
    explicit PeriodRecord(const Period& period) : Period(period) {}

    bool operator==(const PeriodRecord& other) const { return Period::Equal(*this, other); }

    static constexpr auto JsonFields() {
        using Marrowgate::Json::Field;
        return Marrowgate::Json::MakeFields(
            Field("startYear", &Period::startYear), Field("startMonth", &Period::startMonth),
            Field("startDay", &Period::startDay), Field("startHour", &Period::startHour),
            Field("startMinutes", &Period::startMinutes), Field("endYear", &Period::endYear),
            Field("endMonth", &Period::endMonth), Field("endDay", &Period::endDay),
            Field("endHour", &Period::endHour), Field("endMinutes", &Period::endMinutes),
            Field("wholeday", &Period::wholeday));
    }
};

} // namespace Marrowgate::Data
