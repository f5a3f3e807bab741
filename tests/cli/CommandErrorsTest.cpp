// Exit status and messages of the tool: usage errors exit 2, data that cannot be loaded exits 1 with the
// reason on stderr, and no file of the data directory is ever written, created or removed.

#include "cli/CliRunner.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using CliTest::Fixture;
using CliTest::RunCli;

// Every row runs as its own process against the payroll fixture, which other tests here load with
// status 0, so a failure can only come from the arguments.
TEST(CommandErrors, UsageErrorsExitTwoWithAMessage) {
    const std::string data = Fixture("payroll").string();
    // The rows differ in why they are wrong: no command or an unknown one, a month out of range
    // (2024-13), too short (2024-4) or really a full date, --month together with --year, days that
    // do not exist (2024-02-30, and 2023-02-29 outside a leap year), and a range whose end comes
    // before its start.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--data-dir", data},
        {"bogus"},
        {"--data-dir", data, "salary"},
        {"--data-dir", data, "salary", "--month", "2024-13"},
        {"--data-dir", data, "salary", "--month", "2024-4"},
        {"--data-dir", data, "salary", "--month", "2024-04-01"},
        {"--data-dir", data, "salary", "--year", "24"},
        {"--data-dir", data, "salary", "--month", "2024-04", "--year", "2024"},
        {"--data-dir", data, "salary", "--month", "2024-04", "--bogus"},
        {"--data-dir", data, "--today", "2024-02-30", "salary", "--month", "2024-04"},
        {"--data-dir", data, "--repeat", "3", "salary", "--month", "2024-04"},
        {"--data-dir", data, "events", "--from", "2024-03-01"},
        {"--data-dir", data, "events", "--from", "2023-02-29", "--to", "2023-03-01"},
        {"--data-dir", data, "events", "--from", "2024-03-02", "--to", "2024-03-01"},
        {"--data-dir", data, "paydays"},
        {"--data-dir", data, "paydays", "--month", "March"},
        {"gen-data"},
        {"gen-data", "--out", "/tmp/x", "--offices", "0"},
    };
    // The checks do not stop the loop, so one run of the test shows every row that goes wrong; the
    // joined arguments in the message tell which row it was.
    for (const auto& args : cases) {
        std::string shown;
        for (const auto& arg : args) {
            shown += arg + " ";
        }
        const auto run = RunCli(args);
        // A crash fails here as well, because RunCli then reports -1 and not an exit status.
        EXPECT_EQ(run.status, 2) << shown << "\n" << run.err;
        EXPECT_NE(run.err.find("talvorn-cli: "), std::string::npos) << shown;
        // Nothing may reach stdout on a usage error, so a caller that reads the output never takes
        // a message for an answer.
        EXPECT_TRUE(run.out.empty()) << shown;
    }
}

TEST(CommandErrors, HelpExitsZero) {
    // Help that was asked for is an answer: it goes to stdout with status 0, while usage errors
    // write to stderr with status 2.
    const auto run = RunCli({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("salary"), std::string::npos);
    EXPECT_NE(run.out.find("gen-data"), std::string::npos);
}

// Each case: the save files put into an otherwise empty data directory, and a piece of the expected
// one-line reason.
TEST(CommandErrors, DataThatCannotBeLoadedExitsOneAndChangesNothing) {
    // The binary row passes the length 4 explicitly: its text starts with a NUL byte, and a
    // std::string built from the bare literal would stop there and write an empty file.
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        // Matched as a substring of stderr, so a row gives only the part of the message that
        // identifies its cause.
        const char* reason;
    } cases[] = {
        {"empty folder", {}, "no save files (LocalData is not found.)"},
        {"local data only",
         {{"LocalData.json", R"({"m_Revision":1})"}},
         "必須データのいずれかが欠損しています。"},
        {"calendar data only",
         {{"LocalCalendarData.json", R"({"m_Revision":1})"}},
         "必須データのいずれかが欠損しています。"},
        {"corrupt local data",
         {{"LocalData.json", "{\"m_Revision\":1, \"offices\": [tru"},
          {"LocalCalendarData.json", R"({"m_Revision":1})"}},
         "LocalData load failed"},
        {"binary calendar data",
         {{"LocalData.json", R"({"m_Revision":1})"},
          {"LocalCalendarData.json", std::string("\0\xff\xfe{", 4)}},
         "LocalCalendarData load failed"},
        {"empty local data file",
         {{"LocalData.json", ""}, {"LocalCalendarData.json", R"({"m_Revision":1})"}},
         "LocalData"},
    };
    for (const auto& c : cases) {
        // A new directory for each row keeps the files of one row out of the next; the three
        // commands of a row share it.
        Talvorn::Testing::TemporaryDirectory data("talvorn-cli-data");
        for (const auto& [name, text] : c.files) {
            CliTest::WriteFile(data / name, text);
        }
        // Taken after the row's files are written and compared once all commands have run, so a
        // change made by any of them shows up.
        const auto before = CliTest::Snapshot(data.path());
        for (const char* command : {"salary", "paydays", "events"}) {
            std::vector<std::string> args = {"--data-dir", data.path().string(), command};
            if (std::string(command) == "events") {
                // Events takes a range where the other two take a month. The arguments have to be
                // valid for each command, or the tool would exit 2 before the data mattered.
                args.insert(args.end(), {"--from", "2024-03-01", "--to", "2024-03-31"});
            } else {
                args.insert(args.end(), {"--month", "2024-04"});
            }
            const auto run = RunCli(args);
            EXPECT_EQ(run.status, 1) << c.name << " " << command << "\n" << run.err;
            EXPECT_NE(run.err.find("cannot be loaded: "), std::string::npos) << c.name << "\n" << run.err;
            EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.name << "\n" << run.err;
            // The first newline must also be the last character, which means exactly one line. An
            // empty stderr would pass this comparison, since size() - 1 wraps round to npos, but
            // the searches above already demand text.
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        }
        EXPECT_EQ(CliTest::Snapshot(data.path()), before) << c.name;
    }
}

TEST(CommandErrors, AMissingDataDirectoryIsReportedAndNotCreated) {
    Talvorn::Testing::TemporaryDirectory scratch("talvorn-cli-data");
    // Only the parent exists; the child path is composed but never made, so the last check can
    // tell whether the tool created it.
    const auto missing = scratch / "nowhere";
    const auto run = RunCli({"--data-dir", missing.string(), "salary", "--month", "2024-04"});
    // A missing directory counts as data that cannot be loaded, status 1, and not as a usage
    // error, status 2.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("does not exist"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(CommandErrors, ReadingTheDataLeavesEveryFileAsItWas) {
    // The fixture has no settings or temporary data file (the app would create them) and an old version
    // (the app would note the upgrade); a calendar folder given on the command line would be remembered.
    Talvorn::Testing::TemporaryDirectory data("talvorn-cli-data");
    Talvorn::Testing::TemporaryDirectory calendars("talvorn-cli-calendars");
    // The runs work on a copy, so a tool that did write would not spoil the fixture for the other
    // tests.
    CliTest::CopyFolder(Fixture("payroll"), data.path());
    const auto before = CliTest::Snapshot(data.path());
    const std::vector<std::vector<std::string>> commands = {
        {"salary", "--year", "2024", "--json"},
        {"paydays", "--month", "2024-04"},
        {"events", "--from", "2024-01-01", "--to", "2024-12-31"},
    };
    for (const auto& command : commands) {
        // The global options come first and the command with its own options is appended after
        // them.
        std::vector<std::string> args = {"--data-dir", data.path().string(), "--calendars",
                                         calendars.path().string()};
        args.insert(args.end(), command.begin(), command.end());
        const auto run = RunCli(args);
        EXPECT_EQ(run.status, 0) << command[0] << "\n" << run.err;
    }
    EXPECT_EQ(CliTest::Snapshot(data.path()), before);
    // The calendar folder started out empty, so any entry here would be a file the tool put there.
    EXPECT_TRUE(CliTest::Snapshot(calendars.path()).empty());
}

// Files that parse but hold nonsense: the tool answers or refuses, with one line, and never crashes.
TEST(CommandErrors, HostileSaveFilesNeverCrashTheTool) {
    // One calendar serves all the rows below: event a has an unreadable start and an end with
    // impossible parts, b ends a day before it starts, and c repeats with an out-of-range
    // frequency and a negative interval.
    const std::string calendar = R"({"m_Revision":1,"m_EventList":{"events":[
        {"_id":"a","_title":"X","_start":"garbage","_end":"2024.99.99.99.99","_location":"Cafe;BT=zz;"},
        {"_id":"b","_title":"Y","_start":"2024.03.05.10.00","_end":"2024.03.04.09.00","_location":"Cafe;BT=-5;"},
        {"_id":"c","_title":"Z","_start":"2024.03.06.10.00","_end":"2024.03.06.11.00","_location":"Cafe",
         "_recurrenceRules":[{"_frequency":99,"_interval":-3}]}]}})";
    // These rows vary the office data: empty or missing settings, values outside their range, a
    // negative offset of 100000 days, and the wrong JSON type for the list or the whole file. The
    // salary of 1e308 is close to the largest double, so merely doubling it gives infinity.
    const std::vector<std::string> localData = {
        R"({"m_Revision":1,"offices":[{"name":"Cafe","salarySettings":[]}]})",
        R"({"m_Revision":1,"offices":[{"name":"Cafe","monthlySalarySetting":{"m_PaydayTiming":7}},{"name":"Bar"}]})",
        R"({"m_Revision":1,"offices":[{"name":"Cafe","paymentFreq":42}]})",
        R"({"m_Revision":1,"offices":[{"name":"Cafe","paymentFreq":1,"semiMonthlySalarySetting":{"m_PaydayDates":[],"m_CalcurateSalaryPeriods":[]}}]})",
        R"({"m_Revision":1,"offices":[{"name":"Cafe","paymentFreq":2,"biWeeklySalarySetting":{"m_DaysBeforeSalary":-100000}}]})",
        R"({"m_Revision":1,"offices":[{"name":"Cafe","salarySettings":[{"salary":1e308,"overtimePay":{"isOn":true,"applicationTime":-1e9}}]}]})",
        R"({"m_Revision":1,"offices":"not a list"})",
        R"([1,2,3])",
    };
    for (const std::string& local : localData) {
        Talvorn::Testing::TemporaryDirectory data("talvorn-cli-data");
        CliTest::WriteFile(data / "LocalData.json", local);
        CliTest::WriteFile(data / "LocalCalendarData.json", calendar);
        const std::vector<std::vector<std::string>> commands = {
            {"salary", "--year", "2024", "--json"},
            {"salary", "--month", "2024-03"},
            {"paydays", "--month", "2024-03", "--json"},
            {"events", "--from", "2024-03-01", "--to", "2024-03-31", "--json"},
        };
        for (const auto& command : commands) {
            // With --today given, the outcome does not hang on the day the test is run.
            std::vector<std::string> args = {"--data-dir", data.path().string(), "--today", "2024-03-10"};
            args.insert(args.end(), command.begin(), command.end());
            const auto run = RunCli(args);
            // Both answering and refusing are accepted. What fails is -1, a crash, or 2, which
            // would mean that the arguments were rejected and the data never tried.
            EXPECT_TRUE(run.status == 0 || run.status == 1)
                << local << " " << command[0] << " -> " << run.status << "\n"
                << run.err;
        }
    }
}

} // namespace

namespace {

// An office with a broken payday timing is left out of the answer, and the user is told which one.
TEST(CommandErrors, ABrokenOfficeIsNamedAndTheOthersAreStillPaid) {
    Talvorn::Testing::TemporaryDirectory data("talvorn-cli-data");
    CliTest::CopyFolder(Fixture("payroll"), data.path());
    // Replaces only the office file; the calendar copied from the fixture stays. Cafe has the bad
    // timing, while Bar is complete, with its payday on the 10th.
    CliTest::WriteFile(
        data / "LocalData.json",
        R"({"m_Revision":1,"offices":[{"name":"Cafe","monthlySalarySetting":{"m_PaydayTiming":7}},)"
        R"({"name":"Bar","salarySettings":[{"salary":2000}],)"
        R"("monthlySalarySetting":{"m_PaydayTiming":1,"m_PaydayDate":10}}]})");
    for (const char* command : {"salary", "paydays"}) {
        const auto run =
            RunCli({"--data-dir", data.path().string(), command, "--month", "2024-04", "--json"});
        // A partial answer still counts as success, so the warning on stderr is the only sign that
        // an office was left out.
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find("warning: "), std::string::npos) << command << ": " << run.err;
        EXPECT_NE(run.err.find("Cafe"), std::string::npos) << command << ": " << run.err;
        // Bar's payday date of 10 in the month asked for gives 2024-04-10. The search relies on
        // the payday following the office name directly, without spaces.
        EXPECT_NE(run.out.find(R"("office":"Bar","payday":"2024-04-10")"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find(R"("office":"Cafe")"), std::string::npos) << run.out;
    }
}

} // namespace
