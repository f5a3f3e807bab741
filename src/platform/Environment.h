#pragma once

// The app's current file environment: which FileSystem every save goes through and where the private
// data and cache directories are. The persistence classes have static entry points (a save takes only the
// save file and its text), so they read this instead of taking arguments. Main thread only, like the rest
// of the app's logic. Tests install a simulated disk and a temporary folder with ScopedEnvironment.

#include "platform/FileSystem.h"

#include <string>

namespace Talvorn::Platform {

// The current file system: a PosixFileSystem unless SetFiles() chose another.
FileSystem& Files();
// The private data directory, without a trailing slash. Until set, DefaultAppDirectories().data (or "."
// when no home folder is known, so that paths never land in the root folder).
std::string DataDirectory();
// The cache directory, same rules.
std::string CacheDirectory();

// `files` is not owned and must outlive its use as the current file system.
void SetFiles(FileSystem& files);
void SetDataDirectory(std::string path);
void SetCacheDirectory(std::string path);
// Back to the real disk and the default directories.
void ResetEnvironment();

} // namespace Talvorn::Platform
