#pragma once

// Where the app's read-only data assets (colour table, text tables, images) live.
//
// Lookup order: the directory set with SetAssetsDirectory; the environment variable TALVORN_ASSETS_DIR;
// then, from the executable's folder upwards, the first "assets" or "share/talvorn/assets" folder that holds
// "ColorTable.json" (so both an installed app and a binary inside a build tree find their assets); last,
// "assets" under the working directory.

#include <filesystem>
#include <string_view>

namespace Talvorn::Platform {

std::filesystem::path AssetsDirectory();
// An empty path restores the lookup.
void SetAssetsDirectory(std::filesystem::path directory);
std::filesystem::path AssetPath(std::string_view fileName);

} // namespace Talvorn::Platform
