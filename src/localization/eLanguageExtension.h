#pragma once

#include "localization/eLanguage.h"

#include <array>
#include <string_view>

namespace Marrowgate::Localization {

class eLanguageExtension {
public:
    static constexpr int Count = 19;

    // The table name of a language ("pt-BR" for pt, "zh-CN" for zh_Hans); "en" for any value outside the
    // list.
    static std::string_view GetFileName(eLanguage language);
    // Every language in stored-number order.
    static const std::array<eLanguage, Count>& All();
};

} // namespace Marrowgate::Localization
