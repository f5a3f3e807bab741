#pragma once

// A scratch data directory on the real disk for benchmarks that write save files, installed as the current
// environment while it lives. It sits under the working folder rather than /tmp, which may be memory-backed
// and would hide the cost of the flushes.

#include "platform/PosixFileSystem.h"
#include "platform/ScopedEnvironment.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace Talvorn::Bench {

class BenchDirectory {
public:
    explicit BenchDirectory(const std::string& prefix) {
        m_Path = std::filesystem::current_path() / (prefix + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Path);
        m_Environment = std::make_unique<Platform::ScopedEnvironment>(m_Files, m_Path.string());
    }
    ~BenchDirectory() {
        m_Environment.reset();
        std::filesystem::remove_all(m_Path);
    }
    BenchDirectory(const BenchDirectory&) = delete;
    BenchDirectory& operator=(const BenchDirectory&) = delete;

private:
    std::filesystem::path m_Path;
    Platform::PosixFileSystem m_Files;
    std::unique_ptr<Platform::ScopedEnvironment> m_Environment;
};

} // namespace Talvorn::Bench
