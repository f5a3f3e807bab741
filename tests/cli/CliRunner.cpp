/*
 * Runs a program through the shell and hands back its exit status and both output streams, with
 * file helpers for setting up and comparing test data. Each run writes into its own scratch
 * directory, whose files are read back before it goes out of scope. Folder snapshots and the bars
 * read from a page dump are plain values that tests can compare directly.
 */
#include "cli/CliRunner.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <simdjson.h>
#include <sstream>
#include <sys/wait.h>

namespace CliTest {

namespace {

// Inside single quotes the shell expands nothing. A quote in the text closes the string, adds an
// escaped quote and reopens it: it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

// A file that cannot be opened reads as empty text.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

CliRun RunCli(const std::vector<std::string>& args) {
    return RunProgram(TALVORN_CLI_PATH, args);
}

CliRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                  const std::string& environment) {
    Talvorn::Testing::TemporaryDirectory scratch("talvorn-cli-run");
    // The environment prefix stays unquoted so that the shell splits it into words, as in "env -u
    // DISPLAY"; callers must quote special characters in it themselves.
    std::string command = environment.empty() ? std::string() : environment + " ";
    command += Quote(program);
    for (const std::string& arg : args) {
        command += " " + Quote(arg);
    }
    // With input from /dev/null, a program that reads it meets the end at once instead of waiting.
    command +=
        " >" + Quote((scratch / "out").string()) + " 2>" + Quote((scratch / "err").string()) + " </dev/null";
    const int raw = std::system(command.c_str());
    CliRun run;
    // The shell reports a child killed by a signal as 128 + the signal.
    if (raw != -1 && WIFEXITED(raw) && WEXITSTATUS(raw) < 128) {
        run.status = WEXITSTATUS(raw);
    }
    run.out = ReadFile(scratch / "out");
    run.err = ReadFile(scratch / "err");
    return run;
}

std::filesystem::path Fixture(const std::string& name) {
    return std::filesystem::path(TALVORN_CLI_FIXTURES) / name;
}

void CopyFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::create_directories(to);
    // Files of the same name are replaced; others already in the target stay.
    std::filesystem::copy(from, to,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            // Keys are relative to the folder, so copies in different places compare equal. Empty
            // directories leave no trace.
            files[std::filesystem::relative(entry.path(), folder).string()] = ReadFile(entry.path());
        }
    }
    return files;
}

std::vector<std::tuple<std::string, double, double>> PageBars(const std::filesystem::path& dump) {
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    EXPECT_EQ(parser.load(dump.string()).get(root), simdjson::SUCCESS) << dump;
    std::vector<std::tuple<std::string, double, double>> bars;
    for (simdjson::dom::element node : root["nodes"].get_array()) {
        const std::string_view path = node["path"].get_string().value();
        if (path.find("/Page1/") == std::string_view::npos || !path.ends_with("/EventBar/Title")) {
            continue;
        }
        // The text is copied because the parser owns the parsed strings and ends with this
        // function.
        bars.emplace_back(std::string(node["text"].get_string().value()), double(node["rect"]["x"]),
                          double(node["rect"]["y"]));
    }
    return bars;
}

} // namespace CliTest
