// talvorn-cli's entry point: runs the command line, and turns anything that escapes it into a one-line
// error instead of a crash.

#include "cli/CommandLine.h"
#include "cli/ScratchFolder.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    // Before any other thread exists, so that every thread leaves the signals to the cleanup.
    Talvorn::Cli::ScratchFolder::InstallSignalCleanup();
    try {
        return Talvorn::Cli::CommandLine::Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "talvorn-cli: error: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "talvorn-cli: error: an unexpected failure\n");
    }
    return Talvorn::Cli::kExitFailure;
}
