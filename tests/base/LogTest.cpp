/*
 * Checks the log through two kinds of receiver: a capture that lives in a scope and answers
 * questions about its records, and a file sink whose output is read back from disk. The capture
 * tests log through the static Log calls. The file tests either register a sink with Log or call
 * Write on it directly, and read the file once the sink is gone.
 */
#include "base/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

using namespace Talvorn::Base;

TEST(Log, CaptureSeesExactTextsPerLevel) {
    ScopedLogCapture capture;
    Log::Info("started");
    Log::Warning("[SaveFileInspector.Inspect] ファイルが空です。");
    Log::Error("Boot initialize failed: x");

    EXPECT_TRUE(capture.Contains(LogLevel::Info, "started"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "[SaveFileInspector.Inspect] ファイルが空です。"));
    // The text was logged, but as an error: a query must not match a record of another level.
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "Boot initialize failed: x"));
    EXPECT_TRUE(capture.ContainsPrefix(LogLevel::Error, "Boot initialize failed:"));
    EXPECT_EQ(capture.Records().size(), 3u);
}

TEST(Log, CaptureEndsWithItsScope) {
    ScopedLogCapture outer;
    {
        ScopedLogCapture inner;
        Log::Info("inside");
        EXPECT_EQ(inner.Records().size(), 1u);
    }
    Log::Info("outside");
    // An inner capture takes nothing away from the outer one, so "inside" counts here as well as
    // "outside".
    EXPECT_EQ(outer.Records().size(), 2u);
}

TEST(Log, FileSinkAppendsLines) {
    auto path =
        std::filesystem::temp_directory_path() / ("talvorn-log-" + std::to_string(::getpid()) + ".log");
    // The sink appends, so a file left under the same process id would spoil the exact comparison
    // below.
    std::filesystem::remove(path);
    {
        auto sink = std::make_shared<FileLogSink>(path.string());
        ASSERT_TRUE(sink->IsOpen());
        Log::AddSink(sink);
        Log::Error("disk full");
        Log::RemoveSink(sink);
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[error] disk full\n");
    std::filesystem::remove(path);
}

// The log lives beside the save files: it is created private like them, and a link planted at its path
// must not make the app append its log to the file the link points at.
TEST(Log, FileSinkIsPrivateAndNeverWritesThroughALink) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("talvorn-log-links-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path victim = folder / "victim.txt";
    const auto readWhole = [](const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };

    const fs::path log = folder / "talvorn.log";
    {
        FileLogSink sink(log.string());
        ASSERT_TRUE(sink.IsOpen());
        sink.Write({LogLevel::Info, "first"});
    }
    EXPECT_EQ(fs::status(log).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    {
        // Opening the path again must keep the first line.
        FileLogSink again(log.string());
        again.Write({LogLevel::Info, "second"});
    }
    EXPECT_EQ(readWhole(log), "[info] first\n[info] second\n");

    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "dangling link" : "link to a file");
        // The first round writes the victim again right after this; the second leaves it missing,
        // so that its link dangles.
        fs::remove(victim);
        if (!dangling) {
            std::ofstream(victim) << "someone else's file";
        }
        const fs::path linked = folder / (dangling ? "dangling.log" : "linked.log");
        fs::create_symlink(victim, linked);
        {
            FileLogSink sink(linked.string());
            EXPECT_FALSE(sink.IsOpen());
            sink.Write({LogLevel::Error, "must not land in the victim"});
        }
        if (dangling) {
            // Opening for append through a dangling link would create the target, so its absence
            // is the proof.
            EXPECT_FALSE(fs::exists(victim));
        } else {
            EXPECT_EQ(readWhole(victim), "someone else's file");
        }
    }
    fs::remove_all(folder);
}
