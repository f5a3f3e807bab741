#pragma once

// talvorn-cli's scratch folders under the temporary directory: "talvorn-cli-<pid>-<random>". The pid in
// the name lets a later run tell the folders of processes that died without cleaning up (killed, crashed)
// from those of runs still going; SIGINT, SIGTERM and SIGHUP (unless the process was started ignoring
// them) remove the current run's folder before the process ends as the signal says.

#include <filesystem>
#include <string>

namespace Talvorn::Cli {

class ScratchFolder {
public:
    // Blocks SIGINT, SIGTERM and SIGHUP (those not ignored) in this thread and every thread made after, and
    // starts the thread that waits for them: it removes the registered folder, then lets the signal end the
    // process. Call first thing in main, before any other thread exists. Once per process.
    static void InstallSignalCleanup();

    // Creates a new, private scratch folder under `base` (after removing the stale ones there) and
    // registers it for the signal cleanup; empty with `error` set on failure.
    static std::filesystem::path Create(const std::filesystem::path& base, std::string& error);
    // Removes the folder and its contents and forgets it.
    static void Remove(const std::filesystem::path& folder);

    // Removes the folders under `base` named like ours, owned by this user, whose process no longer
    // exists. Links and anything else are left alone.
    static void RemoveStale(const std::filesystem::path& base);
};

} // namespace Talvorn::Cli
