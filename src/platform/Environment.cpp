/*
 * Keeps one process-wide record of overrides and answers reads from it, falling back to the POSIX
 * disk or the default directories where nothing was set. The setters normalise a path before
 * storing it, so the readers return an override unchanged. Nothing here locks.
 */
#include "platform/Environment.h"

#include "platform/AppDirectories.h"
#include "platform/PosixFileSystem.h"

#include <optional>

namespace Talvorn::Platform {

namespace {

struct EnvironmentState {
    FileSystem* files = nullptr; // null = the POSIX disk
    std::optional<std::string> data;
    std::optional<std::string> cache;
};

EnvironmentState& State() {
    static EnvironmentState state;
    return state;
}

PosixFileSystem& RealDisk() {
    static PosixFileSystem disk;
    return disk;
}

// Stops at one character so that the root survives: "/data//" becomes "/data", but "//" becomes
// "/".
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

const AppDirectories& Defaults() {
    // Worked out on first use and kept from then on, even across ResetEnvironment().
    static const AppDirectories defaults = DefaultAppDirectories();
    return defaults;
}

std::string OrCurrentFolder(const std::string& path) {
    return path.empty() ? std::string(".") : path;
}

} // namespace

FileSystem& Files() {
    FileSystem* files = State().files;
    return files != nullptr ? *files : RealDisk();
}

std::string DataDirectory() {
    const auto& data = State().data;
    return data ? *data : OrCurrentFolder(Defaults().data);
}

std::string CacheDirectory() {
    const auto& cache = State().cache;
    return cache ? *cache : OrCurrentFolder(Defaults().cache);
}

void SetFiles(FileSystem& files) {
    State().files = &files;
}

void SetDataDirectory(std::string path) {
    // An empty path is stored as ".", which still counts as set; only ResetEnvironment() brings
    // the default back.
    State().data = OrCurrentFolder(WithoutTrailingSlash(std::move(path)));
}

void SetCacheDirectory(std::string path) {
    State().cache = OrCurrentFolder(WithoutTrailingSlash(std::move(path)));
}

void ResetEnvironment() {
    State() = EnvironmentState{};
}

} // namespace Talvorn::Platform
