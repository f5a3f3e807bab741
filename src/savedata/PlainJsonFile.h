#pragma once

// Text of a plain JSON file (one without temporary or backup copies, such as the reminder table):
// read it, or replace it. Replacing goes through a short-lived "<path>.tmp" that is flushed and renamed
// over the file, so a full disk or a crash mid-write leaves the previous file whole instead of truncated.

#include "platform/FsStatus.h"

#include <optional>
#include <string>
#include <string_view>

namespace Marrowgate::SaveData {

class PlainJsonFile {
public:
    // Ok with std::nullopt when nothing is at the path; an error when something is there but cannot be read.
    static Talvorn::Platform::FsStatus Read(const std::string& path, std::optional<std::string>& text);
    // On failure the error is logged, reported to DiskFullHook, and returned; the previous file is untouched.
    static Talvorn::Platform::FsStatus Write(const std::string& path, std::string_view text);
};

} // namespace Marrowgate::SaveData
