/*
 * Checks how SaveFilePath turns an enum value or a string into a file name and its sibling paths,
 * and which fault it raises when the name is missing. The path test installs the simulated "/data"
 * directory before it builds a path; the name test runs without one.
 */
#include "SaveTestSupport.h"
#include "savedata/ArgumentException.h"
#include "savedata/SaveFilePath.h"

#include <gtest/gtest.h>

namespace Marrowgate::SaveData {
namespace {

TEST(SaveFilePath, EachSaveFileHasThreeSiblingsInTheDataDirectory) {
    SaveDataTest::SimulatedDataDirectory disk;
    const std::pair<eSaveFile, const char*> files[] = {
        {eSaveFile::ApplicationSetting, "ApplicationSetting"},
        {eSaveFile::LocalData, "LocalData"},
        {eSaveFile::LocalCalendarData, "LocalCalendarData"},
        {eSaveFile::TemporaryData, "TemporaryData"},
    };
    for (const auto& [file, name] : files) {
        const SaveFilePath path(file);
        EXPECT_EQ(path.FileName(), name);
        EXPECT_EQ(path.JsonPath(), std::string("/data/") + name + ".json");
        EXPECT_EQ(path.TempPath(), std::string("/data/") + name + ".tmp");
        EXPECT_EQ(path.BackupPath(), std::string("/data/") + name + ".bak");
    }
    EXPECT_EQ(ToString(eSaveFileExtension::Json), "Json");
    EXPECT_EQ(ToString(eSaveFileExtension::Temp), "Temp");
    EXPECT_EQ(ToString(eSaveFileExtension::Backup), "Backup");
}

TEST(SaveFilePath, NullOrEmptyNameIsAnArgumentFault) {
    // Takes a callable so that the constructor runs inside the try block. An exception of another
    // type passes this handler and fails the test in GoogleTest.
    const auto expectFault = [](auto make) {
        try {
            make();
            ADD_FAILURE() << "no exception";
        } catch (const ArgumentException& error) {
            EXPECT_STREQ(error.what(), "ファイル名がnullまたは空です。");
            EXPECT_EQ(error.ParamName(), "file_name");
        }
    };
    expectFault([] { SaveFilePath path(static_cast<const char*>(nullptr)); });
    expectFault([] { SaveFilePath path(""); });
    // A default string_view has a null data pointer and length 0, so it is null and empty at once.
    expectFault([] { SaveFilePath path(std::string_view{}); });
    EXPECT_EQ(SaveFilePath("Other").FileName(), "Other");
}

} // namespace
} // namespace Marrowgate::SaveData
