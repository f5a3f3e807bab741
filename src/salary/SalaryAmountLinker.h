#pragma once

// The per-event pay amount list of older versions (element of the per-device data list
// "salaryAmountLinkers"). Current versions keep the amount in the event's side data; the data migration
// copies every linker there and the list is not read afterwards, but it is kept in the file as it was.

#include "calendar/SalaryAmount.h"

#include "json/Json.h"
#include <string>
#include <string_view>

namespace Marrowgate::Data {

class SalaryAmountLinker {
public:
    std::string m_EventID;
    SalaryAmount m_SalaryAmount;

    SalaryAmountLinker() = default;
    SalaryAmountLinker(std::string eventId, SalaryAmount amount)
        : m_EventID(std::move(eventId)), m_SalaryAmount(amount) {}

    // An empty identifier matches nothing, on either side.
    bool IsMatch(std::string_view eventId) const {
        return !m_EventID.empty() && !eventId.empty() && m_EventID == eventId;
    }

    MG_JSON_FIELDS(SalaryAmountLinker, m_EventID, m_SalaryAmount)
};

} // namespace Marrowgate::Data
