/*
 * Checks how the data and cache folders are derived from the XDG values and the home folder, and
 * how the process-wide file system and folders are swapped out and put back. Files, DataDirectory
 * and CacheDirectory read shared state that ScopedEnvironment replaces for its own lifetime.
 * Scopes nest and unwind in reverse order, and ResetEnvironment goes back to the defaults.
 */
#include "platform/Environment.h"

#include "platform/AppDirectories.h"
#include "platform/PosixFileSystem.h"
#include "platform/ScopedEnvironment.h"
#include "testing/SimulatedFileSystem.h"

#include <gtest/gtest.h>
#include <optional>

namespace Talvorn::Platform {
namespace {

TEST(AppDirectories, FollowXdgRulesWithHomeFallback) {
    using Opt = std::optional<std::string_view>;
    struct Case {
        Opt data, cache, home;
        const char* expectedData;
        const char* expectedCache;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, "/home/kei", "/home/kei/.local/share/talvorn",
         "/home/kei/.cache/talvorn"},
        {"/xdg/data", "/xdg/cache/", "/home/kei", "/xdg/data/talvorn", "/xdg/cache/talvorn"},
        // Empty and relative values are invalid and must be ignored.
        {"", "relative/cache", "/home/kei/", "/home/kei/.local/share/talvorn", "/home/kei/.cache/talvorn"},
        {"/xdg", std::nullopt, std::nullopt, "/xdg/talvorn", ""},
        {std::nullopt, std::nullopt, std::nullopt, "", ""},
        {std::nullopt, std::nullopt, "/", "/.local/share/talvorn", "/.cache/talvorn"},
    };
    for (const Case& c : cases) {
        // Data and cache are resolved separately: with data "/xdg" and no home, data becomes
        // "/xdg/talvorn" while cache stays empty. An empty result means that no absolute base was
        // found.
        const AppDirectories dirs = ComputeAppDirectories(c.data, c.cache, c.home);
        EXPECT_EQ(dirs.data, c.expectedData) << c.home.value_or("(no home)");
        EXPECT_EQ(dirs.cache, c.expectedCache) << c.home.value_or("(no home)");
    }
}

TEST(Environment, ScopedOverrideIsRestoredAndTrimsTrailingSlash) {
    const std::string outerData = DataDirectory();
    FileSystem* const outerFiles = &Files();
    {
        SimulatedFileSystem simulated;
        // Declared after the simulated disk, so the override is undone before the disk it points
        // to is destroyed.
        ScopedEnvironment env(simulated, "/data/", "/cache");
        EXPECT_EQ(&Files(), &simulated);
        EXPECT_EQ(DataDirectory(), "/data");
        EXPECT_EQ(CacheDirectory(), "/cache");
        {
            SimulatedFileSystem inner;
            ScopedEnvironment nested(inner, "/inner");
            EXPECT_EQ(&Files(), &inner);
            EXPECT_EQ(CacheDirectory(), "/cache") << "an omitted cache folder keeps the current one";
        }
        EXPECT_EQ(&Files(), &simulated);
        EXPECT_EQ(DataDirectory(), "/data");
    }
    EXPECT_EQ(&Files(), outerFiles);
    EXPECT_EQ(DataDirectory(), outerData);
}

TEST(Environment, DefaultsToRealDiskAndNeverToTheRootFolder) {
    // Clears whatever an earlier test left in the shared state.
    ResetEnvironment();
    EXPECT_NE(dynamic_cast<PosixFileSystem*>(&Files()), nullptr);
    // An empty folder joined with "/name" would point into the root of the disk, so "." takes its
    // place.
    EXPECT_EQ(DataDirectory(), DefaultAppDirectories().data.empty() ? "." : DefaultAppDirectories().data);
    SetDataDirectory("");
    EXPECT_EQ(DataDirectory(), ".");
    // Keeps the empty setting from leaking into later tests.
    ResetEnvironment();
}

} // namespace
} // namespace Talvorn::Platform
