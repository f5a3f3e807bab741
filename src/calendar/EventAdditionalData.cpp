/*
 * Applies a map of keyed values to an event's side data, either completely or not at all.
 */
#include "calendar/EventAdditionalData.h"

#include <fmt/format.h>
#include <stdexcept>

namespace Marrowgate::Data {

namespace {

// The held type must match exactly: an int given for a bool key is refused, not converted. The
// reference returned points into the caller's map.
template <class T> const T& Expect(const EventAdditionalData::DataValue& value, int key) {
    if (const T* typed = std::get_if<T>(&value)) {
        return *typed;
    }
    throw std::invalid_argument(
        fmt::format("EventAdditionalData.SetData: wrong kind of value for key {}", key));
}

} // namespace

void EventAdditionalData::SetData(const DataMap& map) {
    // Work on a copy so that a bad value leaves the record as it was.
    EventAdditionalData next = *this;
    // If the colour is valid but the shift marker is not, the throw comes after `next` has the new
    // colour, while the record still has its old one.
    for (const auto& [key, value] : map) {
        switch (key) {
        case KEY_COLOR_ID:
            next.m_ColorId = Expect<int>(value, key);
            break;
        case KEY_IS_SHIFT_EVENT:
            next.m_IsShiftEvent = Expect<bool>(value, key);
            break;
        case KEY_IS_HOLIDAY:
            next.m_IsHoliday = Expect<bool>(value, key);
            break;
        case KEY_SALARY_AMOUNT:
            // An absent value is accepted for this key alone; for the other stored keys Expect
            // throws on it.
            if (std::holds_alternative<std::monostate>(value)) {
                next.m_SalaryAmount = SalaryAmount::CreateUnSpecified();
            } else {
                next.m_SalaryAmount = Expect<SalaryAmount>(value, key);
            }
            break;
        default: // KEY_BREAK_TIME_MINUTES and anything unknown: nothing to store
            break;
        }
    }
    *this = next;
}

} // namespace Marrowgate::Data
