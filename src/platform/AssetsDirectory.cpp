/*
 * Resolves the folder that data files are opened from, and joins file names onto it.
 * AssetsDirectory gathers what depends on the process and leaves the choice to
 * FindAssetsDirectory, which works from its arguments and the file system alone. The override is
 * the only shared state and is guarded by a mutex. No result is cached, so a changed variable or
 * working directory counts from the next call.
 */
#include "platform/AssetsDirectory.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace Talvorn::Platform {

namespace {

constexpr const char* kMarkerFile = "ColorTable.json";

// Set by the build: the assets folder of the source tree it was configured from.
constexpr const char* kBuildAssetsDirectory = TALVORN_SOURCE_ASSETS_DIR;

struct AssetsState {
    std::mutex mutex;
    std::filesystem::path overridden;
};

AssetsState& State() {
    static AssetsState state;
    return state;
}

bool HoldsAssets(const std::filesystem::path& directory) {
    // With an error_code, a folder that cannot be examined counts as holding no assets instead of
    // throwing.
    std::error_code error;
    return !directory.empty() && std::filesystem::is_regular_file(directory / kMarkerFile, error);
}

std::filesystem::path ExecutableDirectory() {
    std::error_code error;
    // If the link cannot be read, the empty result makes FindAssetsDirectory skip the installed
    // copy.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable.parent_path();
}

} // namespace

std::filesystem::path FindAssetsDirectory(const AssetsSearch& search) {
    // An explicit choice is taken as it is: a wrong folder should fail loudly, not be replaced quietly.
    if (!search.environment.empty()) {
        return std::filesystem::path(search.environment);
    }
    if (!search.executableDirectory.empty()) {
        // An executable in /usr/bin gives /usr/share/talvorn/assets.
        const std::filesystem::path installed =
            search.executableDirectory.parent_path() / "share" / "talvorn" / "assets";
        if (HoldsAssets(installed)) {
            return installed;
        }
    }
    if (HoldsAssets(search.buildDefault)) {
        return search.buildDefault;
    }
    // The last resort is not checked for the marker, so a caller may get a folder that does not
    // exist.
    return search.workingDirectory / "assets";
}

std::filesystem::path AssetsDirectory() {
    {
        AssetsState& state = State();
        std::lock_guard lock(state.mutex);
        if (!state.overridden.empty()) {
            return state.overridden;
        }
    }
    const char* fromEnvironment = std::getenv("TALVORN_ASSETS_DIR");
    std::error_code error;
    return FindAssetsDirectory({
        .environment = fromEnvironment != nullptr ? fromEnvironment : "",
        .executableDirectory = ExecutableDirectory(),
        .buildDefault = kBuildAssetsDirectory,
        .workingDirectory = std::filesystem::current_path(error),
    });
}

void SetAssetsDirectory(std::filesystem::path directory) {
    AssetsState& state = State();
    std::lock_guard lock(state.mutex);
    state.overridden = std::move(directory);
}

std::filesystem::path AssetPath(std::string_view fileName) {
    return AssetsDirectory() / fileName;
}

} // namespace Talvorn::Platform
