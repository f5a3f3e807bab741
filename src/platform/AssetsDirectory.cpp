#include "platform/AssetsDirectory.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace Talvorn::Platform {

namespace {

constexpr const char* kMarkerFile = "ColorTable.json";

struct AssetsState {
    std::mutex mutex;
    std::filesystem::path overridden;
};

AssetsState& State() {
    static AssetsState state;
    return state;
}

bool HoldsAssets(const std::filesystem::path& directory) {
    std::error_code error;
    return std::filesystem::is_regular_file(directory / kMarkerFile, error);
}

std::filesystem::path ExecutableDirectory() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable.parent_path();
}

} // namespace

std::filesystem::path AssetsDirectory() {
    {
        AssetsState& state = State();
        std::lock_guard lock(state.mutex);
        if (!state.overridden.empty()) {
            return state.overridden;
        }
    }
    if (const char* fromEnvironment = std::getenv("TALVORN_ASSETS_DIR");
        fromEnvironment != nullptr && *fromEnvironment != '\0') {
        return fromEnvironment;
    }
    for (std::filesystem::path directory = ExecutableDirectory(); !directory.empty();
         directory = directory.parent_path()) {
        for (const std::filesystem::path& candidate :
             {directory / "assets", directory / "share/talvorn/assets"}) {
            if (HoldsAssets(candidate)) {
                return candidate;
            }
        }
        if (directory == directory.root_path()) {
            break;
        }
    }
    std::error_code error;
    return std::filesystem::current_path(error) / "assets";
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
