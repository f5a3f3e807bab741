/*
 * Works out a sample pay from the table's default wage and hands it to the bound label on start.
 */
#include "localization/LocalizedSalaryAmountExample.h"

#include "localization/FoundationFrameworkBridge.h"
#include "localization/LocalizeManager.h"
#include "localization/LocalizedParser.h"

namespace Marrowgate::Localization {

std::string LocalizedSalaryAmountExample::SampleText() {
    double wage = 0.0;
    // Before boot the lookup answers "null", which is no number either, so the text is then
    // "(null)". A wage of 10 gives the amount for 80.
    if (!LocalizedParser::TryParseDouble(LocalizeManager::GetLocalizedString("HOURLY_WAGE_DEFAULT"), wage)) {
        return StringNull;
    }
    return LocalizeManager::GetLocalizedString("SALARY_AMOUNT") + ": " +
           FoundationFrameworkBridge::NS_GetLocalizedAmountString(wage * SampleHours);
}

void LocalizedSalaryAmountExample::Start() {
    if (m_Text) {
        m_Text(SampleText());
    }
}

} // namespace Marrowgate::Localization
