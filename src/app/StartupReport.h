#pragma once

// The account of a start that the app gives: the headless start prints it, the status page in the
// window shows it. Each part is plain text, one fact a line.

#include "base/Log.h"

#include <string>
#include <vector>

namespace Talvorn::App {

// Where the app runs and with what, as decided before the boot.
struct StartupEnvironment {
    std::string dataDirectory;
    std::string cacheDirectory;
    std::string locale;
    std::string timeZone;
    std::string calendars; // empty: none
};

// The environment and the save files found, taken before the boot can create or replace any.
std::string FormatBeforeBootReport(const StartupEnvironment& environment);

// What the live services hold after the boot: the store, the device calendars, the language.
// Parts whose service is not there are left out.
std::string FormatServicesReport();

// "Log:" and one line a record.
std::string FormatLogReport(const std::vector<Base::LogRecord>& records);

} // namespace Talvorn::App
