/*
 * Raises two running counts in one step; an entry dated exactly on the limit raises both.
 */
#include "salary/CalculationResultCounter.h"

namespace Marrowgate::CalculateSalary {

void CalculationResultCounter::Add(Data::DateTime date, int n) {
    m_Prospective += n;
    if (date <= m_UntilTodayDateTime) {
        m_UntilToday += n;
    }
}

} // namespace Marrowgate::CalculateSalary
