/*
 * Gathers the localised wording and the currency unit in one place; each call looks its text up
 * afresh and caches nothing, so the result follows the current localisation.
 */
#include "app/ui/paysetting/PayTexts.h"

#include "localization/FoundationFrameworkBridge.h"
#include "localization/LocalizeManager.h"

namespace Marrowgate::PaySetting {

std::string PayTexts::Text(const char* key) {
    return Localization::LocalizeManager::GetLocalizedString(key);
}

std::string PayTexts::WageKind(bool isHourlyWage) {
    return Text(isHourlyWage ? "HOURLY_WAGE" : "DAILY_WAGE");
}

std::string PayTexts::CurrencyUnit() {
    return Localization::FoundationFrameworkBridge::NS_GetLocalizedCurrencyUnit();
}

} // namespace Marrowgate::PaySetting
