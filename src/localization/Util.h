#pragma once

// Language helpers: which text table the device's culture gets.

#include "localization/eLanguage.h"

#include <string>
#include <string_view>

namespace Marrowgate::Localization {

class Util {
public:
    // The language of the device's current culture (Platform::DeviceLocale).
    static eLanguage GetDeviceLanguage();
    // The language of a culture name ("pt-PT" -> pt, "zh-SG" -> en, "fil-PH" -> en).
    static eLanguage GetLanguageOfCulture(std::string_view cultureName);
    // "<language code>,<culture name>" of the device's current culture, for example "en,en-US".
    static std::string GetCultureInfo();
};

} // namespace Marrowgate::Localization
