#pragma once

// Writes a large, realistic data set in the app's own save-file formats: several offices with different
// pay cycles and pay rules (a raise part-way, night, holiday and overtime premiums, transport), their shift
// templates, years of daily stamped shifts per office (some days off, some with a fixed amount) and
// ordinary, whole-day and repeating events. Deterministic for a given seed.

#include <cstdint>
#include <filesystem>
#include <string>

namespace Talvorn::Cli {

struct DataSetOptions {
    std::filesystem::path outDirectory;
    int offices = 3;
    int years = 10;
    int firstYear = 2016;
    int otherEvents = 5000;
    std::uint32_t seed = 1;
    // Replace save files already in the folder (otherwise such a folder is refused).
    bool force = false;
};

struct DataSetSummary {
    std::size_t offices = 0;
    std::size_t shiftTemplates = 0;
    std::size_t shiftEvents = 0;
    std::size_t otherEvents = 0;
};

class DataSetGenerator {
public:
    // False with `error` set when the folder cannot be written or already holds save files (without
    // `force`). Points the app's data directory at the folder while it writes.
    static bool Write(const DataSetOptions& options, DataSetSummary& summary, std::string& error);
};

} // namespace Talvorn::Cli
