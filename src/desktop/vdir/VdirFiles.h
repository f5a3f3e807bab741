#pragma once

// File operations of the calendar store, all inside one calendar folder and all safe against a crash
// half way: a file is written to a hidden temporary file in the same folder, flushed, and then renamed
// (or, for a new file, hard-linked so that an existing file is never replaced), and the folder is flushed
// so that the new name survives a power cut. Every step of a write is checked: a write whose data or
// folder could not be flushed is reported as failed, even when the new file is already in place.
//
// Reading takes only regular files of at most MaxFileSize bytes: the folder is filled by other programs,
// and a pipe or a device at an event's name would block the reader or never end. Links are followed, as
// khal and vdirsyncer follow them; what the opened descriptor turns out to be is what counts.
//
// File names come only from `FileNameForUid`: an identifier that is a plain, safe name is used as it is
// (the way khal and vdirsyncer name their files), anything else (slashes, dots in front, control
// characters, very long texts) is replaced by a hash, so no identifier can name a path outside the folder.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace Talvorn::Platform::Desktop {

class VdirFiles {
public:
    static constexpr std::string_view Extension = ".ics";
    static constexpr std::string_view TemporaryPrefix = ".talvorn-";
    // Larger files are not read at all. One event, even with long texts, is a few kilobytes.
    static constexpr std::size_t MaxFileSize = 4 * 1024 * 1024;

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

    // Opens `name` (relative to the folder `folderFd`, or a full path with AT_FDCWD) for reading when it
    // is a regular file of at most MaxFileSize bytes. Returns the descriptor with `info` filled in, or -1
    // with `refusal` saying why; `refusal` is empty when nothing is at the name.
    static int OpenForReading(int folderFd, const char* name, struct stat& info, std::string& refusal);
    // The whole file as OpenForReading takes it, or false with `refusal` set as there.
    static bool ReadAll(const std::filesystem::path& path, std::string& out, std::string& refusal);
    // The rest of an open file (`sizeHint` bytes expected), or false with `refusal` set on a read error
    // or when the file has grown past MaxFileSize. Does not close it.
    static bool ReadDescriptor(int fd, std::size_t sizeHint, std::string& out, std::string& refusal);
};

} // namespace Talvorn::Platform::Desktop
