/*
 * Joins the frequency label and the amount into one title; isOn is not consulted, so a
 * switched-off cost gets a title too.
 */
#include "salary/TransportationExpenses.h"

#include "platform/TextSource.h"
#include "salary/CalculateSalaryUtil.h"

namespace Marrowgate::Data {

std::string TransportationExpenses::GetItemTitleString() const {
    return Talvorn::Platform::TextSource::GetLocalizedString(isDaily ? "FREQ_DAILY" : "FREQ_MONTHLY") + "  " +
           CalculateSalaryUtil::GetLocalizedAmountString(amount);
}

} // namespace Marrowgate::Data
