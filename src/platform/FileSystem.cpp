#include "platform/FileSystem.h"

#include <cerrno>

namespace Talvorn::Platform {

std::string ParentDirectory(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') {
        path.remove_suffix(1);
    }
    const auto slash = path.find_last_of('/');
    if (slash == std::string_view::npos) {
        return ".";
    }
    std::string_view parent = path.substr(0, slash);
    while (parent.size() > 1 && parent.back() == '/') {
        parent.remove_suffix(1);
    }
    return parent.empty() ? std::string("/") : std::string(parent);
}

FsStatus FileSystem::RemoveTree(const std::string& path) {
    // Unlinking first removes a file or a link (to a folder too) without looking behind it; only a
    // real folder refuses, and only then is it opened.
    FsStatus status = RemoveFile(path);
    if (status || status.Code() == ENOENT) {
        return FsStatus::Ok();
    }
    if (status.Code() != EISDIR) {
        return status;
    }
    std::vector<std::string> names;
    if (status = ListDirectory(path, names); !status) {
        return status;
    }
    const std::string folder = path.ends_with('/') ? path : path + "/";
    for (const std::string& name : names) {
        if (status = RemoveTree(folder + name); !status) {
            return status;
        }
    }
    return RemoveDirectory(path);
}

} // namespace Talvorn::Platform
