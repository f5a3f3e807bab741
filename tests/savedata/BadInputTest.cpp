// Whatever is found in a copy, the reader neither crashes nor takes it: it flags the copy, warns, and falls
// back to the other copies.

#include "SaveTestSupport.h"
#include "base/Log.h"
#include "savedata/SafeJsonFileLoader.h"
#include "savedata/SaveDataManagerLoad.h"

#include <gtest/gtest.h>
#include <random>

namespace Marrowgate::SaveData {
namespace {

using SaveDataTest::Record;
using SaveDataTest::RecordText;
using Talvorn::Base::LogLevel;
using Talvorn::Base::ScopedLogCapture;

// Puts `damaged` in the current copy next to a valid backup, and expects the backup to be loaded with a
// warning about the current copy.
void ExpectBackupLoaded(const std::string& damaged, const std::string& what) {
    SCOPED_TRACE(what);
    SaveDataTest::SimulatedDataDirectory disk;
    disk.fs.PutDurableFile("/data/LocalData.json", damaged);
    disk.fs.PutDurableFile("/data/LocalData.bak", RecordText(4, "backup"));
    ScopedLogCapture capture;

    const auto chosen = SafeJsonFileLoader::LoadSaveFile<Record>(eSaveFile::LocalData);
    EXPECT_EQ(chosen.fileExtension, eSaveFileExtension::Backup);
    ASSERT_TRUE(chosen.isValid());
    EXPECT_EQ(chosen.data->note, "backup");
    EXPECT_TRUE(capture.ContainsPrefix(LogLevel::Warning, "[SaveFileInspector.Inspect] ")) << "no warning";

    const auto current = SaveFileInspector::Inspect<Record>(eSaveFileExtension::Json, "/data/LocalData.json");
    EXPECT_TRUE(current.exists && current.canRead);
    EXPECT_FALSE(current.isValid());
    EXPECT_FALSE(current.data.has_value());
    EXPECT_EQ(current.revision, -1);
    if (current.hasText) {
        EXPECT_EQ(current.json, damaged);
    }
}

TEST(BadInput, WrongShapesAndBrokenTextFallBackToTheBackup) {
    const std::string cases[] = {
        "[]",
        "[{\"m_Revision\":9}]",
        "\"text\"",
        "9",
        "true",
        "{\"m_Revision\":\"9\"}",                // string for a number
        "{\"m_Revision\":9.5}",                  // fraction for an integer
        "{\"m_Revision\":99999999999999999999}", // out of range
        "{\"note\":5}",
        "{\"numbers\":{}}", // object for an array
        "{\"numbers\":[\"a\"]}",
        "{\"nested\":[]}",                // array for an object
        "{\"nested\":{\"x\":{\"y\":1}}}", // wrong nesting
        "{\"m_Revision\":9} trailing",
        "{\"m_Revision\":9,}",
        "{\"note\":\"\xff\xfe\"}", // invalid UTF-8
        "\xef\xbb\xbf",            // only a byte-order mark
        "   ",
        "null",
        "",
        std::string(100000, '[') + std::string(100000, ']'),
        std::string("{\"note\":\"a\0b", 12) + "\"}",
    };
    for (const std::string& text : cases) {
        ExpectBackupLoaded(text, text.substr(0, 60));
    }
}

TEST(BadInput, EveryTruncationOfAValidSaveIsRejected) {
    Record record;
    record.note = "日本語のメモ \"quoted\"";
    record.numbers = {1, -2, 300000};
    record.nested.x = 7;
    for (int i = 0; i < 9; ++i) {
        record.IncrementRevision();
    }
    const std::string text = Json::Serialize(record);
    for (size_t length = 0; length < text.size(); ++length) {
        ExpectBackupLoaded(text.substr(0, length), "first " + std::to_string(length) + " bytes");
    }
}

TEST(BadInput, RandomBytesNeverCrashTheReader) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(1, 300);
    for (int round = 0; round < 300; ++round) {
        std::string junk(static_cast<size_t>(length(random)), '\0');
        for (char& c : junk) {
            c = static_cast<char>(byte(random));
        }
        if (round % 3 == 0) {
            junk = "{\"m_Revision\":" + junk; // get past the first byte more often
        }
        ExpectBackupLoaded(junk, "round " + std::to_string(round));
    }
}

TEST(BadInput, AFolderOrADamagedCopyAloneIsAFailureNotACrash) {
    SaveDataTest::SimulatedDataDirectory disk;
    ASSERT_TRUE(disk.fs.CreateDirectories("/data/LocalData.json"));
    disk.fs.PutDurableFile("/data/LocalData.tmp", "{");
    ScopedLogCapture capture;
    const auto result = SaveDataManagerLoad::Load<Record>(eSaveFile::LocalData);
    EXPECT_TRUE(result.isFailed());
    EXPECT_EQ(result.errorMessage, "LocalData load failed. path=/data/LocalData.json, exception=read "
                                   "'/data/LocalData.json': Is a directory");
    EXPECT_EQ(capture.Messages(LogLevel::Warning).size(), 2u)
        << "one for the folder, one for the temporary copy";
}

} // namespace
} // namespace Marrowgate::SaveData
