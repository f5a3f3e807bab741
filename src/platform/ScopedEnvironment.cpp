/*
 * Records the file system and both directories before replacing them and sets them back on
 * destruction, so nested objects must end in reverse order.
 */
#include "platform/ScopedEnvironment.h"

#include "platform/Environment.h"

namespace Talvorn::Platform {

ScopedEnvironment::ScopedEnvironment(FileSystem& files, std::string dataDirectory, std::string cacheDirectory)
    : m_PreviousFiles(&Files()), m_PreviousData(DataDirectory()), m_PreviousCache(CacheDirectory()) {
    SetFiles(files);
    SetDataDirectory(std::move(dataDirectory));
    // An empty cache path keeps the current directory; passing it on would store ".".
    if (!cacheDirectory.empty()) {
        SetCacheDirectory(std::move(cacheDirectory));
    }
}

ScopedEnvironment::~ScopedEnvironment() {
    // The previous file system is held by pointer only, so it must still exist at this point.
    SetFiles(*m_PreviousFiles);
    SetDataDirectory(std::move(m_PreviousData));
    SetCacheDirectory(std::move(m_PreviousCache));
}

} // namespace Talvorn::Platform
