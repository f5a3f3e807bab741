#pragma once

// Where the app's read-only data assets (colour table, text tables, images) live.
//
// Lookup order: the directory set with SetAssetsDirectory; the environment variable TALVORN_ASSETS_DIR;
// the installed copy, <prefix>/share/talvorn/assets for an executable in <prefix>/bin; the assets folder of
// the source tree the build was configured from, so that a program or test binary in any build folder finds
// them; last, "assets" under the working directory. The installed copy and the build's folder count only
// when they hold "ColorTable.json": an installed app never reads a source tree that happens to be around,
// and a build still runs when an empty share/talvorn/assets lies beside it.

#include <filesystem>
#include <string_view>

namespace Talvorn::Platform {

std::filesystem::path AssetsDirectory();
// An empty path restores the lookup.
void SetAssetsDirectory(std::filesystem::path directory);
std::filesystem::path AssetPath(std::string_view fileName);

// The lookup above without the process state, so that it can be tried with any folders.
struct AssetsSearch {
    // The value of TALVORN_ASSETS_DIR; empty when it is unset.
    std::string_view environment;
    std::filesystem::path executableDirectory;
    std::filesystem::path buildDefault;
    std::filesystem::path workingDirectory;
};
std::filesystem::path FindAssetsDirectory(const AssetsSearch& search);

} // namespace Talvorn::Platform
