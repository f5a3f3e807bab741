// The tool's scratch copy of the save files: gone when the run is killed, stale ones of dead runs removed
// at the next start, and what the tool says about broken or damaged files names the user's files.

#include "cli/CliRunner.h"
#include "support/TemporaryDirectory.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using CliTest::Fixture;
using CliTest::RunProgram;

std::vector<std::string> ScratchFolders(const fs::path& tmp) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(tmp)) {
        if (entry.path().filename().string().starts_with("talvorn-cli-")) {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

// A pid that no process has: a child that has exited and been reaped.
pid_t DeadPid() {
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    return child;
}

// Waits up to 5 s for the child to end; its wait status, or nullopt (then it has been killed).
std::optional<int> WaitForEnd(pid_t child) {
    int status = 0;
    for (int i = 0; i < 500; ++i) {
        if (waitpid(child, &status, WNOHANG) == child) {
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return std::nullopt;
}

TEST(ScratchFolder, AKilledRunRemovesItsScratchCopy) {
    struct Case {
        int ignoredAtStart; // 0: none; a signal ignored as under nohup stays ignored
        int sent;
    };
    for (const Case c : {Case{0, SIGTERM}, Case{0, SIGINT}, Case{0, SIGHUP}, Case{SIGHUP, SIGTERM}}) {
        SCOPED_TRACE(testing::Message() << "ignored " << c.ignoredAtStart << ", sent " << c.sent);
        Talvorn::Testing::TemporaryDirectory tmp("talvorn-tmp");
        const std::string data = Fixture("payroll").string();
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            setenv("TMPDIR", tmp.path().c_str(), 1);
            // A test run in the background of a shell may have been started ignoring SIGINT.
            for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
                std::signal(signal, signal == c.ignoredAtStart ? SIG_IGN : SIG_DFL);
            }
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            // Thousands of repeated computations: the run lasts far longer than the test waits.
            execl(TALVORN_CLI_PATH, TALVORN_CLI_PATH, "--data-dir", data.c_str(), "--timing", "--repeat",
                  "100000", "salary", "--year", "2024", static_cast<char*>(nullptr));
            _exit(127);
        }
        // Wait until the run has its scratch copy, then give it time to boot over it and start computing.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        bool copied = false;
        while (!copied && std::chrono::steady_clock::now() < deadline) {
            for (const std::string& name : ScratchFolders(tmp.path())) {
                copied = copied || fs::exists(tmp / name / "LocalCalendarData.json");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(copied) << "the run never made its scratch copy";
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(waitpid(child, nullptr, WNOHANG), 0) << "the run ended before it could be killed";
        if (c.ignoredAtStart != 0) {
            kill(child, c.ignoredAtStart);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            EXPECT_EQ(waitpid(child, nullptr, WNOHANG), 0) << "an ignored signal ended the run";
            EXPECT_EQ(ScratchFolders(tmp.path()).size(), 1u);
        }
        kill(child, c.sent);

        const std::optional<int> status = WaitForEnd(child);
        ASSERT_TRUE(status) << "the run did not end within 5 s of the signal";
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == c.sent) << "status " << *status;
        EXPECT_EQ(ScratchFolders(tmp.path()), std::vector<std::string>());
    }
}

TEST(ScratchFolder, StaleFoldersOfDeadRunsAreRemovedAtStart) {
    Talvorn::Testing::TemporaryDirectory tmp("talvorn-tmp");
    Talvorn::Testing::TemporaryDirectory elsewhere("talvorn-elsewhere");
    const std::string dead = std::to_string(DeadPid());
    const std::string alive = std::to_string(getpid());
    const auto folder = [&](const std::string& name) {
        fs::create_directory(tmp / name);
        CliTest::WriteFile(tmp / name / "LocalData.json", "{}");
        return name;
    };
    const std::string stale = folder("talvorn-cli-" + dead + "-a1B2c3");
    const std::string live = folder("talvorn-cli-" + alive + "-a1B2c3");
    const std::string otherName = folder("talvorn-cli-" + dead + "-a1B2c3d");
    const std::string notAPid = folder("talvorn-cli-x" + dead + "-a1B2c3");
    // A link named like a stale folder: neither it nor what it points to is touched.
    CliTest::WriteFile(elsewhere / "keep", "mine");
    const std::string link = "talvorn-cli-" + dead + "-LINK00";
    fs::create_directory_symlink(elsewhere.path(), tmp / link);

    const auto run =
        RunProgram(TALVORN_CLI_PATH, {"--data-dir", Fixture("payroll").string(), "salary", "--year", "2024"},
                   "env TMPDIR=" + tmp.path().string());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(fs::exists(tmp / stale));
    for (const std::string& kept : {live, otherName, notAPid}) {
        EXPECT_TRUE(fs::exists(tmp / kept / "LocalData.json")) << kept;
    }
    EXPECT_TRUE(fs::is_symlink(tmp / link));
    EXPECT_TRUE(fs::exists(elsewhere / "keep"));
    // The run's own folder went with it.
    EXPECT_EQ(ScratchFolders(tmp.path()).size(), 4u);
}

TEST(ScratchFolder, MessagesNameTheFilesOfTheDataDirectory) {
    const std::string valid = R"({"m_Revision":1})";
    Talvorn::Testing::TemporaryDirectory tmp("talvorn-tmp");
    const std::string environment = "env TMPDIR=" + tmp.path().string();
    {
        SCOPED_TRACE("a broken required file stops the run");
        Talvorn::Testing::TemporaryDirectory data("talvorn-cli-data");
        CliTest::WriteFile(data / "LocalData.json", "{\"m_Revision\":1, \"offices\": [tru");
        CliTest::WriteFile(data / "LocalCalendarData.json", valid);
        const auto run = RunProgram(
            TALVORN_CLI_PATH, {"--data-dir", data.path().string(), "salary", "--year", "2024"}, environment);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("path=" + (data / "LocalData.json").string() + ","), std::string::npos)
            << run.err;
        EXPECT_EQ(run.err.find(tmp.path().string()), std::string::npos) << run.err;
    }
    {
        SCOPED_TRACE("damaged settings: the run goes on with defaults and says so");
        Talvorn::Testing::TemporaryDirectory data("talvorn-cli-data");
        CliTest::CopyFolder(Fixture("payroll"), data.path());
        CliTest::WriteFile(data / "ApplicationSetting.json", "{\"m_Revision\":3,");
        CliTest::WriteFile(data / "ApplicationSetting.bak", "[1");
        CliTest::WriteFile(data / "TemporaryData.json", "");
        const auto before = CliTest::Snapshot(data.path());
        const auto run = RunProgram(
            TALVORN_CLI_PATH, {"--data-dir", data.path().string(), "salary", "--year", "2024"}, environment);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_FALSE(run.out.empty());
        EXPECT_EQ(run.err, "talvorn-cli: warning: " + (data / "ApplicationSetting.json").string() + " and " +
                               (data / "ApplicationSetting.bak").string() +
                               " were damaged; using defaults (the data directory is left as it is)\n"
                               "talvorn-cli: warning: " +
                               (data / "TemporaryData.json").string() +
                               " was damaged; using defaults (the data directory is left as it is)\n");
        // The tool only reports: the damaged copies are kept by the app, not written here.
        EXPECT_EQ(CliTest::Snapshot(data.path()), before);
        EXPECT_EQ(ScratchFolders(tmp.path()), std::vector<std::string>());
    }
}

} // namespace
