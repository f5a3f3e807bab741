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
    // Where the device and holiday calendars of the data set go (each a calendar of its own, made here);
    // needed when the shape asks for either.
    std::filesystem::path calendarFolder;
    // Replace save files (and those calendars) already in the folders (otherwise they are refused).
    bool force = false;
};

using Marrowgate::Data::DataSetSummary;

class DataSetWriter {
public:
    // False with `error` set when a folder cannot be written or already holds save files or the
    // calendars (without `force`). Points the app's data directory at the folder while it writes. The
    // calendar events are written by the desktop calendar store (so their files carry new identifiers and
    // times on every run, unlike the save files); the holiday calendar is marked read-only once it is
    // written.
    static bool Write(const DataSetOptions& options, DataSetSummary& summary, std::string& error);
};

} // namespace Talvorn::Cli
