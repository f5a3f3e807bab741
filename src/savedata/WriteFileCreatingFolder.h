#pragma once

// FileSystem::WriteFile that also makes a missing parent folder (a first start on a new machine has no
// data directory yet) and tries once more. Any other failure is returned as it came.

#include "platform/FileSystem.h"

#include <string>
#include <string_view>

namespace Marrowgate::SaveData {

Talvorn::Platform::FsStatus WriteFileCreatingFolder(Talvorn::Platform::FileSystem& files,
                                                    const std::string& path, std::string_view text);

} // namespace Marrowgate::SaveData
