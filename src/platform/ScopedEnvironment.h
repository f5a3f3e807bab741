#pragma once

// Installs a file system and directories for the lifetime of the object and puts the previous ones back
// afterwards: `Platform::ScopedEnvironment env(simulatedFs, "/data");`.

#include "platform/FileSystem.h"

#include <string>

namespace Talvorn::Platform {

class ScopedEnvironment {
public:
    ScopedEnvironment(FileSystem& files, std::string dataDirectory, std::string cacheDirectory = {});
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    FileSystem* m_PreviousFiles;
    std::string m_PreviousData;
    std::string m_PreviousCache;
};

} // namespace Talvorn::Platform
