/*
 * Checks which folder is chosen for assets, first against throwaway directory trees and then from
 * the running test binary itself. The table test hands FindAssetsDirectory its four inputs
 * directly, so it touches no process state. The second test goes through AssetsDirectory and
 * AssetPath, which read the real environment, so it has to clear a variable and put it back.
 */
#include "platform/AssetsDirectory.h"

#include "support/TemporaryDirectory.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace Talvorn::Platform {
namespace {

namespace fs = std::filesystem;

void MakeAssets(const fs::path& directory) {
    fs::create_directories(directory);
    std::ofstream(directory / "ColorTable.json") << "{}";
}

TEST(AssetsDirectory, EnvironmentBeatsInstalledCopyBeatsBuildFolder) {
    struct Case {
        const char* name;
        bool environment;
        bool installed;
        // An installed folder without the colour table, as a half-removed install leaves it.
        bool installedEmpty;
        bool build;
        const char* expected;
    };
    const Case cases[] = {
        {"all three", true, true, false, true, "env"},
        {"no environment", false, true, false, true, "prefix/share/talvorn/assets"},
        {"only the build's folder", false, false, false, true, "source/assets"},
        {"installed folder without assets", false, false, true, true, "source/assets"},
        {"nothing", false, false, false, false, "work/assets"},
        // The environment names a folder without assets: taken anyway, so the failure shows.
        {"environment only", true, false, false, false, "env"},
    };
    for (const Case& c : cases) {
        Testing::TemporaryDirectory root("talvorn-assets");
        // The installed copy is expected beside this bin folder, at prefix/share/talvorn/assets.
        fs::create_directories(root / "prefix/bin");
        if (c.installed) {
            MakeAssets(root / "prefix/share/talvorn/assets");
        }
        if (c.installedEmpty) {
            fs::create_directories(root / "prefix/share/talvorn/assets");
        }
        if (c.build) {
            MakeAssets(root / "source/assets");
        }
        // The env folder is not created in any row, so the rows expecting "env" also show that
        // this value is taken without looking at the disk.
        const std::string environment = c.environment ? (root / "env").string() : std::string();
        const fs::path found = FindAssetsDirectory({
            .environment = environment,
            .executableDirectory = root / "prefix/bin",
            .buildDefault = root / "source/assets",
            .workingDirectory = root / "work",
        });
        // Normalising works on the spelling alone, so it also suits work/assets, which does not
        // exist.
        EXPECT_EQ(found.lexically_normal(), (root.path() / c.expected).lexically_normal()) << c.name;
    }
}

// This binary lives in whatever build folder it was built in and must still find the source tree's assets.
TEST(AssetsDirectory, AnyBuildFolderFindsTheSourceAssetsWithoutTheEnvironment) {
    // A copy is needed because the pointer from getenv may no longer be valid after unsetenv.
    std::optional<std::string> previous;
    if (const char* value = std::getenv("TALVORN_ASSETS_DIR")) {
        previous = value;
    }
    ::unsetenv("TALVORN_ASSETS_DIR");
    const fs::path found = AssetsDirectory();
    const bool holdsAssets = fs::is_regular_file(AssetPath("ColorTable.json"));
    // Restored before the assertions, since a failing ASSERT_TRUE returns at once and would leave
    // the variable unset for later tests.
    if (previous) {
        ::setenv("TALVORN_ASSETS_DIR", previous->c_str(), 1);
    }
    ASSERT_TRUE(holdsAssets) << found;
    EXPECT_TRUE(fs::equivalent(found, TALVORN_ASSETS_DIR)) << found;
}

} // namespace
} // namespace Talvorn::Platform
