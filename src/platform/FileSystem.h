#pragma once

// All access to the app's files goes through this interface, so that tests can swap in a simulated disk
// that fails on demand or loses power (SimulatedFileSystem). The calls are whole-file operations; the
// writing ones are durable when they return ok: the data has been flushed (fsync) to the device. Making
// a directory entry durable (after a create or rename) is a separate SyncDirectory call, because a save
// wants to do it once, after its rename.
//
// Paths are plain strings (absolute in the app). No call throws; each returns an FsStatus.

#include "platform/FsStatus.h"

#include <string>
#include <string_view>
#include <vector>

namespace Talvorn::Platform {

enum class PathKind {
    None,      // nothing at the path (or a parent is missing / not a folder)
    File,      // a regular file
    Directory, // a folder
    Other,     // a device, pipe, socket...
    Unknown,   // the path could not be examined (e.g. permission denied on a parent)
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Reads the whole file into `text` (cleared first). A folder at the path is an error (EISDIR).
    virtual FsStatus ReadFile(const std::string& path, std::string& text) = 0;
    // Puts a new file holding all of `text` at the path and flushes it to the device. What was at the path
    // is replaced, never written through: a link there is replaced itself, not what it points at. A
    // read-only file or a folder at the path is an error (EACCES, EISDIR) and stays as it was.
    virtual FsStatus WriteFile(const std::string& path, std::string_view text) = 0;
    // Copies `from` over `to` (created or overwritten) and flushes the copy.
    virtual FsStatus CopyFile(const std::string& from, const std::string& to) = 0;
    // Deletes a file. A missing file is an error with code ENOENT; a folder is an error (EISDIR).
    virtual FsStatus RemoveFile(const std::string& path) = 0;
    // Moves `from` to `to`, atomically replacing a file (or a link itself) already at `to`.
    virtual FsStatus Rename(const std::string& from, const std::string& to) = 0;
    // Flushes the folder's entries (creations, renames, deletions in it) to the device.
    virtual FsStatus SyncDirectory(const std::string& path) = 0;
    // Creates the folder and any missing parents; each new folder's entry is flushed. An existing folder
    // is fine; an existing file at the path is an error (ENOTDIR).
    virtual FsStatus CreateDirectories(const std::string& path) = 0;
    // What is at the path. Never fails: a path that cannot be examined is Unknown.
    virtual PathKind GetPathKind(const std::string& path) = 0;
    // The names of a folder's entries (without "." and ".."), sorted. A missing folder is an error
    // (ENOENT), a file an error (ENOTDIR).
    virtual FsStatus ListDirectory(const std::string& path, std::vector<std::string>& names) = 0;
    // Deletes an empty folder. A missing folder is an error (ENOENT), one with entries an error
    // (ENOTEMPTY), a file an error (ENOTDIR).
    virtual FsStatus RemoveDirectory(const std::string& path) = 0;

    // Deletes a file, or a folder with everything in it. Links are removed, never followed, so nothing
    // outside the folder is touched. Nothing at the path is fine. Stops at the first failure.
    FsStatus RemoveTree(const std::string& path);

    // Something is at the path, or it cannot be told that nothing is. A folder where a file should be
    // counts as existing, so that reading it reports the real problem instead of "not found".
    bool Exists(const std::string& path) { return GetPathKind(path) != PathKind::None; }
    bool IsFile(const std::string& path) { return GetPathKind(path) == PathKind::File; }
    bool IsDirectory(const std::string& path) { return GetPathKind(path) == PathKind::Directory; }
};

// The folder part of a path ("/a/b/c.json" -> "/a/b", "/c.json" -> "/", "c.json" -> ".").
std::string ParentDirectory(std::string_view path);

} // namespace Talvorn::Platform
