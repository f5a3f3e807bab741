// Which copy a load takes, and what it tells the store, on real files.

#include "SaveTestSupport.h"
#include "base/Log.h"
#include "savedata/SafeJsonFileLoader.h"
#include "savedata/SaveDataManagerLoad.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace Marrowgate::SaveData {
namespace {

using SaveDataTest::Record;
using SaveDataTest::RecordText;
using Talvorn::Base::LogLevel;
using Talvorn::Base::ScopedLogCapture;

// Cut off inside a string, with neither closing quote nor brace, as an interrupted write would
// leave it, so the parser has to reject it.
constexpr const char* kCorrupt = "{\"note\":\"half";
constexpr const char* kFolder = "<folder>"; // a folder at the copy's path
constexpr std::int64_t kHighest = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();

// An absent value means no file at that path, which differs from an empty string: that one creates
// a file of zero length, and the cases below expect different results for the two.
struct Copies {
    std::optional<std::string> json, tmp, bak;
};

// Sets up one copy as a file, as a folder for the kFolder marker, or not at all. The marker is
// compared by content, so it cannot also serve as file text. A failing ASSERT ends this helper but
// not the test that called it.
void Place(SaveDataTest::RealDataDirectory& dir, const std::string& name,
           const std::optional<std::string>& text) {
    if (!text) {
        return;
    }
    if (*text == kFolder) {
        ASSERT_TRUE(dir.files.CreateDirectories(dir.At(name)));
    } else {
        ASSERT_TRUE(dir.files.WriteFile(dir.At(name), *text));
    }
}

// The load picks the highest revision among the valid copies, and on a tie takes current before
// temporary before backup. With no valid copy, the current path decides the status: nothing there
// gives NotFound, even beside damaged copies, while an unusable current copy gives Failed.
TEST(SaveDataManagerLoad, PicksTheNewestValidCopy) {
    struct Case {
        const char* what;
        Copies copies;
        SaveDataLoadStatus status;
        const char* note;    // of the loaded record (Success)
        const char* message; // "{path}" stands for the current copy's path (NotFound/Failed)
    };
    // With 5 in the .json, a cut-off .tmp and 9 in the .bak, the backup wins although the current
    // copy is valid. The case with the lowest and highest revisions rules out ordering by
    // subtraction: their difference does not fit into 64 bits, so the values have to be compared
    // directly.
    const Case cases[] = {
        {"corrupt current, older valid backup",
         {kCorrupt, std::nullopt, RecordText(3)},
         SaveDataLoadStatus::Success,
         "rev 3",
         ""},
        {"crash after the temporary write",
         {RecordText(7), RecordText(8), RecordText(6)},
         SaveDataLoadStatus::Success,
         "rev 8",
         ""},
        {"crash between delete and rename",
         {std::nullopt, RecordText(8), RecordText(7)},
         SaveDataLoadStatus::Success,
         "rev 8",
         ""},
        {"current missing, valid backup",
         {std::nullopt, std::nullopt, RecordText(4)},
         SaveDataLoadStatus::Success,
         "rev 4",
         ""},
        {"equal revisions: current wins",
         {RecordText(5, "current"), std::nullopt, RecordText(5, "backup")},
         SaveDataLoadStatus::Success,
         "current",
         ""},
        {"equal revisions: temporary before backup",
         {std::nullopt, RecordText(5, "temp"), RecordText(5, "backup")},
         SaveDataLoadStatus::Success,
         "temp",
         ""},
        {"negative revisions order as written",
         {RecordText(-5), std::nullopt, RecordText(-3)},
         SaveDataLoadStatus::Success,
         "rev -3",
         ""},
        {"the extremes order without overflow",
         {RecordText(kLowest), RecordText(kHighest, "highest"), RecordText(-1)},
         SaveDataLoadStatus::Success,
         "highest",
         ""},
        {"equal largest revisions: current wins",
         {RecordText(kHighest, "current"), RecordText(kHighest, "temp"), RecordText(kHighest, "backup")},
         SaveDataLoadStatus::Success,
         "current",
         ""},
        {"equal largest revisions: temporary before backup",
         {std::nullopt, RecordText(kHighest, "temp"), RecordText(kHighest, "backup")},
         SaveDataLoadStatus::Success,
         "temp",
         ""},
        {"higher backup beats a valid current",
         {RecordText(5), kCorrupt, RecordText(9)},
         SaveDataLoadStatus::Success,
         "rev 9",
         ""},
        {"folder at current, valid backup",
         {kFolder, std::nullopt, RecordText(2)},
         SaveDataLoadStatus::Success,
         "rev 2",
         ""},
        {"nothing at all", {}, SaveDataLoadStatus::NotFound, "", "LocalData is not found."},
        {"current missing, corrupt backup",
         {std::nullopt, std::nullopt, kCorrupt},
         SaveDataLoadStatus::NotFound,
         "",
         "LocalData is not found."},
        {"current missing, only damaged copies",
         {std::nullopt, "", kCorrupt},
         SaveDataLoadStatus::NotFound,
         "",
         "LocalData is not found."},
        {"empty current alone",
         {"", std::nullopt, std::nullopt},
         SaveDataLoadStatus::Failed,
         "",
         "LocalData load failed. path={path}"},
        {"null current alone",
         {"null", std::nullopt, std::nullopt},
         SaveDataLoadStatus::Failed,
         "",
         "LocalData load failed. path={path}"},
        {"empty current, damaged others",
         {"", kCorrupt, "null"},
         SaveDataLoadStatus::Failed,
         "",
         "LocalData load failed. path={path}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new directory per case, since copies left by the previous case would take part in the
        // choice.
        SaveDataTest::RealDataDirectory dir;
        Place(dir, "LocalData.json", c.copies.json);
        Place(dir, "LocalData.tmp", c.copies.tmp);
        Place(dir, "LocalData.bak", c.copies.bak);

        const SaveDataLoadResult<Record> result = SaveDataManagerLoad::Load<Record>(eSaveFile::LocalData);
        EXPECT_EQ(result.status, c.status);
        if (c.status == SaveDataLoadStatus::Success) {
            ASSERT_TRUE(result.data.has_value());
            // The note tells which copy was taken. Unless a case sets its own, it names the
            // revision, such as "rev 8"; cases with equal revisions need distinct notes because
            // the number could not separate them.
            EXPECT_EQ(result.data->note, c.note);
            EXPECT_EQ(result.errorMessage, "");
            EXPECT_TRUE(result.isSuccess());
        } else {
            EXPECT_FALSE(result.data.has_value());
            std::string expected = c.message;
            // The directory is known only at run time, so the table holds a placeholder. The 6 is
            // the length of "{path}" and must change along with it.
            if (const auto at = expected.find("{path}"); at != std::string::npos) {
                expected.replace(at, 6, dir.At("LocalData.json"));
            }
            EXPECT_EQ(result.errorMessage, expected);
            // The two kinds of failure exclude each other, so a caller can tell missing data from
            // damaged data.
            EXPECT_EQ(result.isNotFound(), c.status == SaveDataLoadStatus::NotFound);
            EXPECT_EQ(result.isFailed(), c.status == SaveDataLoadStatus::Failed);
        }
    }
}

// Covers the two ways the current copy can yield an error text, a failed parse and a failed read.
// Each expected text is obtained from the parser or the file system itself, so the test does not
// depend on their wording.
TEST(SaveDataManagerLoad, ErrorsMetOnTheCurrentCopyGoIntoTheFailureMessage) {
    // Well-formed JSON whose revision is a string where a number is needed, so it is the
    // conversion to a record that fails.
    const std::string json = "{\"m_Revision\":\"seven\"}";
    std::string parseError;
    try {
        Json::Deserialize<Record>(json);
    } catch (const Json::JsonError& error) {
        parseError = error.what();
    }
    // Makes sure the parser did throw; otherwise the expected message would end in an empty
    // exception text.
    ASSERT_FALSE(parseError.empty());

    {
        SaveDataTest::RealDataDirectory dir;
        Place(dir, "TemporaryData.json", json);
        const auto result = SaveDataManagerLoad::Load<Record>(eSaveFile::TemporaryData);
        EXPECT_TRUE(result.isFailed());
        EXPECT_EQ(result.errorMessage, "TemporaryData load failed. path=" + dir.At("TemporaryData.json") +
                                           ", exception=" + parseError);
    }
    {
        SaveDataTest::RealDataDirectory dir;
        Place(dir, "TemporaryData.json", kFolder);
        std::string ignored;
        // Read through the same path as the load will use, because the message contains the path.
        const std::string readError = dir.files.ReadFile(dir.At("TemporaryData.json"), ignored).Message();
        const auto result = SaveDataManagerLoad::Load<Record>(eSaveFile::TemporaryData);
        EXPECT_TRUE(result.isFailed());
        EXPECT_EQ(result.errorMessage, "TemporaryData load failed. path=" + dir.At("TemporaryData.json") +
                                           ", exception=" + readError);
    }
}

// The flags mark how far a copy got: exists, canRead, hasText, canDeserialize. Each bad case stops
// one stage or more before the end, and the flags after that stage stay false. A missing copy is
// an ordinary state and logs nothing, while the other failures log one warning each.
TEST(SaveFileInspector, JudgesEachCopyWithFlagsAndAWarning) {
    SaveDataTest::RealDataDirectory dir;
    const std::string path = dir.At("x.bak");
    std::string parseError;
    try {
        // An array is valid JSON but not the object a record needs. The error text is kept for the
        // "wrong shape" case.
        Json::Deserialize<Record>("[1]");
    } catch (const Json::JsonError& error) {
        parseError = error.what();
    }

    struct Case {
        const char* what;
        std::optional<std::string> content;
        bool exists, canRead, hasText, canDeserialize;
        // Stays -1 when no record was read. A stored record may hold -1 as well, as the load test
        // above does, so validity has to be taken from the flags and not from this number.
        std::int64_t revision;
        std::string warning; // "" = none
    };
    // The part shared by the warnings. It follows a first line that names the failure, and the
    // error text, where there is one, comes after it.
    const std::string head = "\nkind: Backup\npath: " + path;
    const Case cases[] = {
        {"missing", std::nullopt, false, false, false, false, -1, ""},
        {"folder", kFolder, true, false, false, false, -1,
         "[SaveFileInspector.Inspect] ファイルの読み込みに失敗しました。" + head + "\nread '" + path +
             "': Is a directory"},
        {"empty", "", true, true, false, false, -1, "[SaveFileInspector.Inspect] ファイルが空です。" + head},
        {"wrong shape", "[1]", true, true, true, false, -1,
         "[SaveFileInspector.Inspect] JSONのデシリアライズに失敗しました。" + head + "\n" + parseError},
        {"null", "null", true, true, true, false, -1,
         "[SaveFileInspector.Inspect] JSONのデシリアライズ結果がnullでした。" + head},
        {"valid", RecordText(12), true, true, true, true, 12, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one path because the expected texts contain it, so the previous file or
        // folder has to go first. remove_all handles both and accepts a path where nothing exists.
        std::filesystem::remove_all(path);
        Place(dir, "x.bak", c.content);
        ScopedLogCapture capture;
        const auto result = SaveFileInspector::Inspect<Record>(eSaveFileExtension::Backup, path);
        EXPECT_EQ(result.fileExtension, eSaveFileExtension::Backup);
        EXPECT_EQ(result.path, path);
        EXPECT_EQ(result.exists, c.exists);
        EXPECT_EQ(result.canRead, c.canRead);
        EXPECT_EQ(result.hasText, c.hasText);
        EXPECT_EQ(result.canDeserialize, c.canDeserialize);
        EXPECT_EQ(result.isValid(), c.canDeserialize);
        EXPECT_EQ(result.isNotFound(), !c.exists);
        EXPECT_EQ(result.revision, c.revision);
        EXPECT_EQ(result.data.has_value(), c.canDeserialize);
        // The text is compared only where some was read. That includes the "wrong shape" and
        // "null" cases, so the raw JSON stays available even when no record comes out of it.
        if (c.hasText) {
            EXPECT_EQ(result.json, c.content);
        }
        const auto warnings = capture.Messages(LogLevel::Warning);
        if (c.warning.empty()) {
            EXPECT_TRUE(warnings.empty()) << warnings.front();
        } else {
            // Comparing the whole list checks the wording and also that the copy was reported just
            // once.
            EXPECT_EQ(warnings, std::vector<std::string>{c.warning});
        }
    }
}

} // namespace
} // namespace Marrowgate::SaveData
