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
    EXPECT_EQ(outer.Records().size(), 2u);
}

TEST(Log, FileSinkAppendsLines) {
    auto path =
        std::filesystem::temp_directory_path() / ("talvorn-log-" + std::to_string(::getpid()) + ".log");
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
