/*
 * Fills in the values a request has not set, at their first use, and keeps them in mutable members
 * so that later calls on the same const context get the same answer.
 */
#include "salary/SalaryCalculationContext.h"

#include "salary/CalculateSalaryUtil.h"

namespace Marrowgate::Data {

const IEventContext& SalaryCalculationContext::eventContext() const {
    if (!m_EventContext) {
        // Held so that the reference stays valid for the whole request.
        m_EventContext = EventContext::Current();
    }
    return *m_EventContext;
}

Date SalaryCalculationContext::today() const {
    if (!m_Today) {
        m_Today = Date::CreateToday();
    }
    return *m_Today;
}

int SalaryCalculationContext::fractionDigits() const {
    if (!m_FractionDigits) {
        m_FractionDigits = CalculateSalaryUtil::GetCurrencyFractionDigits();
    }
    return *m_FractionDigits;
}

} // namespace Marrowgate::Data
