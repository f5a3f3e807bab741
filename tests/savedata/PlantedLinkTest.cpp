// Saves on a real disk where something was planted at a save file's paths: a link (or a second name) at a
// temporary or backup path must be replaced, never written through into the file it points at.

#include "SaveTestSupport.h"
#include "savedata/JsonFileUtil.h"
#include "savedata/SafeJsonFileSaver.h"
#include "savedata/SaveDataManagerLoad.h"
#include "savedata/SaveFilePath.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Marrowgate::SaveData {
namespace {

using SaveDataTest::RecordText;

// Differs from any record text, so a save written through a link shows up as changed content.
constexpr const char* kVictimText = "someone else's file";

// Follows links, so a link to a file with the right content would pass; the tests pair it with
// IsLink. A file that cannot be opened reads as empty text.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsLink(const std::string& path) {
    // lstat looks at the link itself, where stat would report on its target. A missing path gives
    // false.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// A hard link is a second name for the same file and looks like an ordinary file to IsLink, so
// only the victim's content can reveal a write through it.
enum class Plant { SymbolicLink, DanglingLink, HardLink };

// Puts at `at`, in place of what is there, a link to the victim file (created with kVictimText unless the
// link is to dangle).
void PlantAt(const std::string& at, const std::string& victim, Plant plant) {
    // Neither link call replaces an existing name, so the path has to be free first. Removing a
    // path that does not exist is not an error.
    std::filesystem::remove(at);
    if (plant != Plant::DanglingLink) {
        // The unnamed stream closes at the end of this statement, so the text is in the file
        // before the link is made. A hard link also needs its target to exist, whereas a symbolic
        // link does not.
        std::ofstream(victim, std::ios::binary) << kVictimText;
    }
    const int rc =
        plant == Plant::HardLink ? ::link(victim.c_str(), at.c_str()) : ::symlink(victim.c_str(), at.c_str());
    ASSERT_EQ(rc, 0) << at;
}

void ExpectVictimUntouched(const std::string& victim, Plant plant) {
    if (plant == Plant::DanglingLink) {
        // symlink_status does not follow links, so whatever appeared under the victim's name would
        // be noticed.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(victim)))
            << "the write created the file the link pointed at";
    } else {
        EXPECT_EQ(ReadWhole(victim), kVictimText);
    }
}

TEST(PlantedLink, ASaveReplacesALinkAtEveryCopyPathInsteadOfWritingThroughIt) {
    struct Case {
        const char* what;
        eSaveFileExtension at;
        Plant plant;
    };
    const Case cases[] = {
        {"link at the temporary copy", eSaveFileExtension::Temp, Plant::SymbolicLink},
        {"dangling link at the temporary copy", eSaveFileExtension::Temp, Plant::DanglingLink},
        {"second name of another file at the temporary copy", eSaveFileExtension::Temp, Plant::HardLink},
        {"link at the backup copy", eSaveFileExtension::Backup, Plant::SymbolicLink},
        {"dangling link at the backup copy", eSaveFileExtension::Backup, Plant::DanglingLink},
        {"link at the current copy", eSaveFileExtension::Json, Plant::SymbolicLink},
    };
    for (eSaveFile file : kAllSaveFiles) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(ToString(file)) + ": " + c.what);
            SaveDataTest::RealDataDirectory dir;
            const SaveFilePath paths(file);
            const std::string victim = dir.At("victim.txt");
            // Puts revision 1 in the current copy, so the save under test has something to move to
            // the backup. It must come before PlantAt, which removes what it finds at the chosen
            // path.
            ASSERT_TRUE(SafeJsonFileSaver(file, RecordText(1)).isSuccess());
            PlantAt(paths.Path(c.at), victim, c.plant);

            const SafeJsonFileSaver saver(file, RecordText(2));
            EXPECT_EQ(saver.saveResult(), eSaveResult::Success);
            ExpectVictimUntouched(victim, c.plant);
            EXPECT_FALSE(IsLink(paths.JsonPath()));
            EXPECT_EQ(ReadWhole(paths.JsonPath()), RecordText(2));
            // With the link planted at the current copy, revision 1 was removed to make room for
            // it, so the backup cannot be expected to hold it.
            if (c.at != eSaveFileExtension::Json) {
                EXPECT_FALSE(IsLink(paths.BackupPath()));
                EXPECT_EQ(ReadWhole(paths.BackupPath()), RecordText(1));
            }
            const auto loaded = SaveDataManagerLoad::Load<SaveDataTest::Record>(file);
            ASSERT_TRUE(loaded.isSuccess()) << loaded.errorMessage;
            EXPECT_EQ(loaded.data->revision(), 2);
            // A plain exists() follows links and would report a leftover dangling link as absent;
            // asking for the link's own status catches it.
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(paths.TempPath())));
        }
    }
}

struct PlainTable {
    static constexpr const char* TypeName = "NotificationDataTable";
    int nextId = 1;
    MG_JSON_FIELDS(PlainTable, nextId)
};

TEST(PlantedLink, APlainJsonFileReplacesALinkAtItsTemporaryPath) {
    for (Plant plant : {Plant::SymbolicLink, Plant::DanglingLink, Plant::HardLink}) {
        SCOPED_TRACE(static_cast<int>(plant));
        SaveDataTest::RealDataDirectory dir;
        const std::string victim = dir.At("victim.txt");
        // No save has run yet, so the link is the only thing at the temporary path, and the name
        // must match the one SaveData uses: the file path plus ".tmp".
        PlantAt(JsonFileUtil<PlainTable>::FilePath() + ".tmp", victim, plant);
        ASSERT_TRUE(JsonFileUtil<PlainTable>::SaveData(PlainTable{7}));
        ExpectVictimUntouched(victim, plant);
        // Starts as true so that the final check proves the load cleared it; likewise 7 cannot be
        // mistaken for the default nextId of 1.
        bool loadDefault = true;
        EXPECT_EQ(JsonFileUtil<PlainTable>::LoadData(loadDefault).nextId, 7);
        EXPECT_FALSE(loadDefault);
    }
}

} // namespace
} // namespace Marrowgate::SaveData
