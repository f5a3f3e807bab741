// A calendar file that cannot be read is named on stderr with the reason, one line each, without -v: the
// events or the pay printed are then incomplete, and the user must know which file to mend.

#include "cli/CliRunner.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace {

using CliTest::Fixture;
using CliTest::RunCli;

TEST(SkippedCalendarFiles, EachIsNamedOnStderrAndTheRestIsListed) {
    Talvorn::Testing::TemporaryDirectory calendars("talvorn-cli-calendars");
    std::filesystem::copy(Fixture("holidays") / "calendars", calendars.path(),
                          std::filesystem::copy_options::recursive);
    const auto folder = calendars.path() / "public";
    CliTest::WriteFile(folder / "broken.ics", "BEGIN:VCALENDAR\r\nnot really\r\n");
    ASSERT_EQ(::mkfifo((folder / "pipe.ics").c_str(), 0644), 0);
    const auto run =
        RunCli({"--data-dir", (Fixture("holidays") / "data").string(), "--calendars",
                calendars.path().string(), "events", "--from", "2024-05-15", "--to", "2024-05-15", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(R"("title":"Founders' Day")"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("talvorn-cli: skipped " + (folder / "broken.ics").string() + ": "),
              std::string::npos)
        << run.err;
    EXPECT_NE(
        run.err.find("talvorn-cli: skipped " + (folder / "pipe.ics").string() + ": not a regular file\n"),
        std::string::npos)
        << run.err;
}

} // namespace
