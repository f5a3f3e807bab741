#pragma once

#include "json/Json.h"
#include <string>

namespace Marrowgate::Localization {

// One key and its text; in the text, backslash followed by "n" stands for a line break.
struct PairData {
    std::string key;
    std::string value;
    MG_JSON_FIELDS(PairData, key, value)
};

} // namespace Marrowgate::Localization
