#pragma once

// A large, realistic data set in the app's own records: several offices with different pay cycles and
// pay rules (a raise part-way, night, holiday and overtime premiums, transport), their shift templates,
// years of daily stamped shifts per office (some days off, some with a fixed amount) and ordinary,
// whole-day and repeating events. Deterministic for a given shape. `talvorn-cli gen-data` writes it as
// save files; the benchmarks measure the store on it.

#include "calendar/LocalCalendarData.h"
#include "data/ApplicationSetting.h"
#include "data/LocalData.h"
#include "data/TemporaryData.h"

#include <cstddef>
#include <cstdint>

namespace Marrowgate::Data {

struct DataSetShape {
    int offices = 3;
    int years = 10;
    int firstYear = 2016;
    int otherEvents = 5000;
    std::uint32_t seed = 1;
};

struct DataSetSummary {
    std::size_t offices = 0;
    std::size_t shiftTemplates = 0;
    std::size_t shiftEvents = 0;
    std::size_t otherEvents = 0;
};

// The four save files' records of one data set, and what they hold.
struct GeneratedDataSet {
    LocalData localData;
    LocalCalendarData localCalendarData;
    ApplicationSetting applicationSetting;
    TemporaryData temporaryData;
    DataSetSummary summary;
};

class DataSetGenerator {
public:
    static GeneratedDataSet Make(const DataSetShape& shape);
};

} // namespace Marrowgate::Data
