#pragma once

// A plain account of the save files in the data directory: which copies exist, whether each is readable,
// and its revision. Used by the headless start-up report; it reads the files but never changes them.

#include "savedata/eSaveFile.h"
#include "savedata/eSaveFileExtension.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Talvorn::App {

struct SaveCopyState {
    Marrowgate::SaveData::eSaveFileExtension kind;
    std::string path;
    bool exists = false;
    bool valid = false;
    std::int64_t revision = -1;
};

struct SaveFileState {
    Marrowgate::SaveData::eSaveFile file;
    std::vector<SaveCopyState> copies; // current, temporary, backup
    // The copy a load would take (index into copies), or -1 when none is usable.
    int chosen = -1;
};

std::vector<SaveFileState> InspectSaveFiles();
std::string FormatSaveFileReport(const std::vector<SaveFileState>& states);

} // namespace Talvorn::App

namespace Talvorn::App {

// What the store holds after the boot: whether it was the first boot, the version, and how much data.
struct StoreSummary {
    bool firstBoot = false;
    std::string runningVersion;
    std::string storedVersion;
    std::size_t events = 0;
    std::size_t shifts = 0;
    std::size_t offices = 0;
    // One line per save file found damaged (and kept) at the boot.
    std::vector<std::string> warnings;
};

// Of the live, loaded store.
StoreSummary DescribeStore();
std::string FormatStoreReport(const StoreSummary& summary);

} // namespace Talvorn::App
