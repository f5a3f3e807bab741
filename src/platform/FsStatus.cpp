#include "platform/FsStatus.h"

#include <cerrno>
#include <fmt/format.h>
#include <system_error>

namespace Talvorn::Platform {

FsStatus FsStatus::Error(int code, std::string message) {
    // A zero code would read as success; an error without a code is still an error.
    return FsStatus(code != 0 ? code : EIO, std::move(message));
}

FsStatus FsStatus::FromErrno(int code, std::string_view operation, std::string_view path) {
    if (code == 0) {
        code = EIO;
    }
    return FsStatus(code, fmt::format("{} '{}': {}", operation, path, std::system_category().message(code)));
}

} // namespace Talvorn::Platform
