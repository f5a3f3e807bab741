/*
 * Claims a uniquely named directory on construction and deletes it with its contents on
 * destruction. The constructor throws when it cannot claim one.
 */
#include "support/TemporaryDirectory.h"

#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>

namespace Talvorn::Testing {

TemporaryDirectory::TemporaryDirectory(std::string_view prefix) {
    std::random_device random;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate =
            base / (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        std::error_code error;
        // False also when the name already exists, so only a directory made by this call is
        // adopted; otherwise the next attempt draws a new random number.
        if (std::filesystem::create_directory(candidate, error)) {
            m_Path = candidate;
            return;
        }
    }
    throw std::runtime_error("could not create a temporary directory under " + base.string());
}

TemporaryDirectory::~TemporaryDirectory() {
    // The error_code overloads report failures here instead of throwing, since an exception
    // leaving a destructor ends the program.
    std::error_code error;
    // Make read-only leftovers of a test removable first.
    std::filesystem::permissions(m_Path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    // An entry gets its rights before increment descends into it, so a locked subdirectory can
    // still be opened.
    for (auto it = std::filesystem::recursive_directory_iterator(m_Path, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
    }
    std::filesystem::remove_all(m_Path, error);
}

} // namespace Talvorn::Testing
