#pragma once

// Where the app keeps its files by default, following the XDG base directory rules: data in
// $XDG_DATA_HOME/talvorn (else ~/.local/share/talvorn), cache in $XDG_CACHE_HOME/talvorn (else
// ~/.cache/talvorn). The app calls DefaultAppDirectories() once and lets --data-dir / --cache-dir override
// it.

#include <optional>
#include <string>
#include <string_view>

namespace Talvorn::Platform {

struct AppDirectories {
    std::string data;  // empty when no base folder is known (no XDG variable and no home folder)
    std::string cache; // likewise
};

// Pure rule, for tests: the values of XDG_DATA_HOME, XDG_CACHE_HOME and the home folder, each possibly
// absent. A relative or empty XDG value is ignored, as the XDG rules require.
AppDirectories ComputeAppDirectories(std::optional<std::string_view> xdgDataHome,
                                     std::optional<std::string_view> xdgCacheHome,
                                     std::optional<std::string_view> home);

// From this process's environment; $HOME, else the password database, gives the home folder.
AppDirectories DefaultAppDirectories();

} // namespace Talvorn::Platform
