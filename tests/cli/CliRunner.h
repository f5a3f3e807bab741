#pragma once

// Runs the built talvorn-cli binary (or another program) with arguments and collects its exit status and both
// outputs; and the fixture data directories, copied into a scratch folder so that a test can change or
// inspect them.

#include "support/TemporaryDirectory.h"

#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace CliTest {

struct CliRun {
    // The exit status; -1 when the tool did not exit normally (killed by a signal: a crash).
    int status = -1;
    std::string out;
    std::string err;
};

CliRun RunCli(const std::vector<std::string>& args);
// Any program, with `environment` (shell assignments or an "env -u NAME" prefix) put before it.
CliRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                  const std::string& environment = "");

// The fixture folder of that name (tests/cli/fixtures/<name>).
std::filesystem::path Fixture(const std::string& name);

// Copies every file of `from` into `to`.
void CopyFolder(const std::filesystem::path& from, const std::filesystem::path& to);
void WriteFile(const std::filesystem::path& path, const std::string& text);

// Every file under `folder` (relative name to its bytes), to show that a run left a folder as it was.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder);

// The event bars of the month page in view as (title, x, y), from a node dump of the app ("dump").
std::vector<std::tuple<std::string, double, double>> PageBars(const std::filesystem::path& dump);

} // namespace CliTest
