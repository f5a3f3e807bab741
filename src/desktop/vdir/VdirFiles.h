#pragma once

// File operations of the calendar store, all inside one calendar folder and all safe against a crash
// half way: a file is written to a hidden temporary file in the same folder, flushed, and then renamed
// (or, for a new file, hard-linked so that an existing file is never replaced), and the folder is flushed
// so that the new name survives a power cut.
//
// File names come only from `FileNameForUid`: an identifier that is a plain, safe name is used as it is
// (the way khal and vdirsyncer name their files), anything else (slashes, dots in front, control
// characters, very long texts) is replaced by a hash, so no identifier can name a path outside the folder.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Talvorn::Platform::Desktop {

class VdirFiles {
public:
    static constexpr std::string_view Extension = ".ics";
    static constexpr std::string_view TemporaryPrefix = ".talvorn-";

    // "<uid>.ics" for a safe identifier, else "<hash>.ics".
    static std::string FileNameForUid(std::string_view uid);
    static bool IsSafeFileStem(std::string_view stem);
    // Whether `name` is a plain entry name (no separator, not "." or "..").
    static bool IsPlainName(std::string_view name);

    // Creates `folder/name` with `text`, or, when that name is taken, `folder/<stem>-<n>.ics`. Returns the
    // name used. `beforeCommit` is called with the final name just before it appears. Throws VdirError.
    static std::string CreateNew(const std::filesystem::path& folder, const std::string& name,
                                 const std::string& text,
                                 const std::function<void(const std::string&)>& beforeCommit = {});
    // Atomically replaces `folder/name` with `text`, keeping the file's permission bits. Throws VdirError.
    static void Replace(const std::filesystem::path& folder, const std::string& name,
                        const std::string& text);
    // Removes `folder/name` and flushes the folder. Throws VdirError (a missing file is not an error).
    static void Remove(const std::filesystem::path& folder, const std::string& name);

    // The whole file, or false when it cannot be read.
    static bool ReadAll(const std::filesystem::path& path, std::string& out);
    // The rest of an open file (`sizeHint` bytes expected), or false on a read error. Does not close it.
    static bool ReadDescriptor(int fd, std::size_t sizeHint, std::string& out);
};

} // namespace Talvorn::Platform::Desktop
