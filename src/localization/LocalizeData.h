#pragma once

// One language's text table, as stored in assets/Localize/<table name>.json.

#include "localization/PairData.h"

#include "json/Json.h"
#include <vector>

namespace Marrowgate::Localization {

struct LocalizeData {
    std::vector<PairData> m_Datas;
    MG_JSON_FIELDS(LocalizeData, m_Datas)
};

} // namespace Marrowgate::Localization
