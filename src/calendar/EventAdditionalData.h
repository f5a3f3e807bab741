#pragma once

// Side data of one event, kept apart from the event so that it works alike for local events and for events
// of device calendars (whose records the app cannot extend): its own colour, the shift marker, the holiday
// shift marker and a fixed pay amount.

#include "calendar/SalaryAmount.h"
#include "color/ColorConstant.h"

#include "json/Json.h"
#include <map>
#include <variant>

namespace Marrowgate::Data {

class EventAdditionalData {
public:
    static constexpr int KEY_COLOR_ID = 100;
    static constexpr int KEY_IS_SHIFT_EVENT = 200;
    static constexpr int KEY_IS_HOLIDAY = 300;
    // Callers pass the break time along; it lives in the event's location text, so nothing is stored.
    static constexpr int KEY_BREAK_TIME_MINUTES = 400;
    static constexpr int KEY_SALARY_AMOUNT = 500;

    // A value of the map given to SetData. std::monostate stands for an absent value (it clears the salary
    // amount).
    using DataValue = std::variant<std::monostate, int, bool, SalaryAmount>;
    using DataMap = std::map<int, DataValue>;

    EventAdditionalData() = default;
    EventAdditionalData(const EventAdditionalData&) = default;
    EventAdditionalData& operator=(const EventAdditionalData&) = default;

    // Each key present sets its field; absent keys leave their field alone. A value of the wrong kind for
    // its key throws std::invalid_argument (and leaves the record unchanged); unknown keys are ignored.
    void SetData(const DataMap& map);

    int colorId() const { return m_ColorId; }
    void SetColorId(int colorId) { m_ColorId = colorId; }
    bool useCalendarColor() const { return m_ColorId == ColorConstant::COLOR_ID_NULL; }
    bool isShiftEvent() const { return m_IsShiftEvent; }
    void SetIsShiftEvent(bool value) { m_IsShiftEvent = value; }
    bool isHolidayShift() const { return m_IsHoliday; }
    void SetIsHolidayShift(bool value) { m_IsHoliday = value; }
    const SalaryAmount& salaryAmount() const { return m_SalaryAmount; }
    SalaryAmount& salaryAmount() { return m_SalaryAmount; }

    // Field by field, the amount included when it is not specified.
    bool operator==(const EventAdditionalData& other) const {
        return m_ColorId == other.m_ColorId && m_IsShiftEvent == other.m_IsShiftEvent &&
               m_IsHoliday == other.m_IsHoliday &&
               m_SalaryAmount.m_IsSpecified == other.m_SalaryAmount.m_IsSpecified &&
               m_SalaryAmount.m_SpecifiedAmount == other.m_SalaryAmount.m_SpecifiedAmount;
    }

    MG_JSON_FIELDS(EventAdditionalData, m_ColorId, m_IsShiftEvent, m_IsHoliday, m_SalaryAmount)

private:
    int m_ColorId = ColorConstant::COLOR_ID_NULL;
    bool m_IsShiftEvent = false;
    bool m_IsHoliday = false;
    SalaryAmount m_SalaryAmount;
};

} // namespace Marrowgate::Data
