#pragma once

// talvorn-cli: salary, events and paydays over the app's data directory, and gen-data. Exit status 0 on
// success, 2 for a usage error, 1 when the data cannot be loaded (or a command fails); the reason is one
// line on stderr.

namespace Talvorn::Cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

class CommandLine {
public:
    static int Run(int argc, char** argv);
};

} // namespace Talvorn::Cli
