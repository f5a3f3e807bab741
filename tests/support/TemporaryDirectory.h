#pragma once

#include <filesystem>
#include <string_view>

namespace Talvorn::Testing {

// A fresh, empty directory under the system's temporary directory, removed with everything in it when
// the object goes away.
class TemporaryDirectory {
public:
    explicit TemporaryDirectory(std::string_view prefix = "talvorn-test");
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return m_Path; }
    std::filesystem::path operator/(std::string_view name) const { return m_Path / name; }

private:
    std::filesystem::path m_Path;
};

} // namespace Talvorn::Testing
