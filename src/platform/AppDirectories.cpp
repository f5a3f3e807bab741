/*
 * Derives the data and cache folders from the environment. DefaultAppDirectories collects the
 * values and finds a home folder, then ComputeAppDirectories applies the same rule to each folder
 * separately, so one may come from its XDG variable and the other from home. No folder is created
 * here.
 */
#include "platform/AppDirectories.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace Talvorn::Platform {

namespace {

// Trailing slashes are dropped first: "/data//" gives "/data/talvorn". The root keeps its single
// slash and gives "/talvorn".
std::string JoinApp(std::string_view base) {
    while (base.size() > 1 && base.back() == '/') {
        base.remove_suffix(1);
    }
    std::string path(base);
    if (path != "/") {
        path += '/';
    }
    return path + "talvorn";
}

// An absolute XDG value wins, then home: "/home/user" with ".cache" gives
// "/home/user/.cache/talvorn". With neither, the result is empty.
std::string Resolve(std::optional<std::string_view> xdg, std::optional<std::string_view> home,
                    std::string_view homeRelative) {
    if (xdg && !xdg->empty() && xdg->front() == '/') {
        return JoinApp(*xdg);
    }
    if (home && !home->empty()) {
        std::string base(*home);
        while (base.size() > 1 && base.back() == '/') {
            base.pop_back();
        }
        if (base != "/") {
            base += '/';
        }
        return JoinApp(base + std::string(homeRelative));
    }
    return {};
}

// The view points into the process environment, so it must be used before the variable changes. A
// variable set to nothing gives an empty view, not nullopt.
std::optional<std::string_view> Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string_view>(value) : std::nullopt;
}

std::optional<std::string> HomeFromPasswd() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it has no limit to suggest, hence the fallback size.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is reported as success with a null result, so both need checking.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr) {
        return std::nullopt;
    }
    // Copied because pw_dir points into the local buffer.
    return std::string(found->pw_dir);
}

} // namespace

AppDirectories ComputeAppDirectories(std::optional<std::string_view> xdgDataHome,
                                     std::optional<std::string_view> xdgCacheHome,
                                     std::optional<std::string_view> home) {
    return AppDirectories{Resolve(xdgDataHome, home, ".local/share"), Resolve(xdgCacheHome, home, ".cache")};
}

AppDirectories DefaultAppDirectories() {
    std::optional<std::string> home;
    // An empty HOME is treated like a missing one.
    if (auto value = Env("HOME"); value && !value->empty()) {
        home = std::string(*value);
    } else {
        home = HomeFromPasswd();
    }
    std::optional<std::string_view> homeView;
    if (home) {
        // The view refers to the local string home, which outlives the call below.
        homeView = *home;
    }
    return ComputeAppDirectories(Env("XDG_DATA_HOME"), Env("XDG_CACHE_HOME"), homeView);
}

} // namespace Talvorn::Platform
