#pragma once

// Writes the generated data set (Marrowgate::Data::DataSetGenerator) into a folder as the app's save
// files: what `talvorn-cli gen-data` does.

#include "data/DataSetGenerator.h"

#include <filesystem>
#include <string>

namespace Talvorn::Cli {

struct DataSetOptions {
    std::filesystem::path outDirectory;
    Marrowgate::Data::DataSetShape shape;
    // Replace save files already in the folder (otherwise such a folder is refused).
    bool force = false;
};

using Marrowgate::Data::DataSetSummary;

class DataSetWriter {
public:
    // False with `error` set when the folder cannot be written or already holds save files (without
    // `force`). Points the app's data directory at the folder while it writes.
    static bool Write(const DataSetOptions& options, DataSetSummary& summary, std::string& error);
};

} // namespace Talvorn::Cli
