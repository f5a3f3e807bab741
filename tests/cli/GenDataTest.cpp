// gen-data writes a data set the app (and the tool) loads, with every pay cycle, and never overwrites
// save files it did not make unless told to.

#include "cli/CliRunner.h"

#include <gtest/gtest.h>
#include <map>
#include <simdjson.h>
#include <string>

namespace {

using CliTest::RunCli;

TEST(GenData, WritesALoadableDataSetWithEveryPayCycle) {
    Talvorn::Testing::TemporaryDirectory out("talvorn-cli-gen");
    // 2023 and 2024: 731 days, one shift a day per office.
    const auto made = RunCli({"gen-data", "--out", out.path().string(), "--years", "2", "--first-year",
                              "2023", "--other-events", "200", "--seed", "7"});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_NE(made.out.find("3 offices, 9 shift templates, 2193 stamped shifts"), std::string::npos)
        << made.out;
    for (const char* name :
         {"LocalData.json", "LocalCalendarData.json", "ApplicationSetting.json", "TemporaryData.json"}) {
        EXPECT_TRUE(std::filesystem::exists(out / name)) << name;
    }

    const auto run = RunCli(
        {"--data-dir", out.path().string(), "--today", "2024-07-01", "salary", "--year", "2024", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    ASSERT_EQ(parser.parse(run.out).get(root), simdjson::SUCCESS);
    std::map<std::string, int, std::less<>> results;
    std::map<std::string, double, std::less<>> paid;
    for (auto result : root["results"].get_array()) {
        const std::string office{std::string_view(result["office"])};
        ++results[office];
        paid[office] += double(result["salaryProspective"]);
    }
    ASSERT_EQ(results.size(), 3u);
    // Monthly, twice a month and every two weeks.
    EXPECT_EQ(results["Harbour Hospital"], 12);
    EXPECT_EQ(results["Northside Depot"], 24);
    EXPECT_GE(results["City Care Home"], 26);
    EXPECT_LE(results["City Care Home"], 27);
    for (const auto& [office, amount] : paid) {
        EXPECT_GT(amount, 0) << office;
    }
}

TEST(GenData, TheSameSeedGivesTheSameData) {
    Talvorn::Testing::TemporaryDirectory first("talvorn-cli-gen");
    Talvorn::Testing::TemporaryDirectory second("talvorn-cli-gen");
    for (const auto* out : {&first, &second}) {
        ASSERT_EQ(RunCli({"gen-data", "--out", out->path().string(), "--years", "1", "--other-events", "50"})
                      .status,
                  0);
    }
    EXPECT_EQ(CliTest::Snapshot(first.path()), CliTest::Snapshot(second.path()));
}

TEST(GenData, RefusesAFolderHoldingSaveFilesUnlessForced) {
    Talvorn::Testing::TemporaryDirectory out("talvorn-cli-gen");
    CliTest::WriteFile(out / "LocalData.json", R"({"m_Revision":9})");
    const auto refused = RunCli({"gen-data", "--out", out.path().string(), "--years", "1"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("already holds save files"), std::string::npos) << refused.err;
    EXPECT_EQ(CliTest::Snapshot(out.path()).at("LocalData.json"), R"({"m_Revision":9})");

    const auto forced = RunCli({"gen-data", "--out", out.path().string(), "--years", "1", "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_NE(CliTest::Snapshot(out.path()).at("LocalData.json"), R"({"m_Revision":9})");
}

} // namespace
