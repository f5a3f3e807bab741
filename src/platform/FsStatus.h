#pragma once

// Outcome of one file-system call: ok, or an errno-style code with a readable message that names the
// path. File access never throws; callers branch on the status and log its message.

#include <string>
#include <string_view>

namespace Talvorn::Platform {

class FsStatus {
public:
    FsStatus() = default; // ok

    static FsStatus Ok() { return {}; }
    // `code` must be non-zero; `message` is shown to developers as it stands.
    static FsStatus Error(int code, std::string message);
    // "<operation> '<path>': <system description of code>", e.g. "open '/d/a.tmp': No space left on device".
    static FsStatus FromErrno(int code, std::string_view operation, std::string_view path);

    bool IsOk() const { return m_Code == 0; }
    explicit operator bool() const { return IsOk(); }
    int Code() const { return m_Code; }
    const std::string& Message() const { return m_Message; }

private:
    FsStatus(int code, std::string message) : m_Code(code), m_Message(std::move(message)) {}

    int m_Code = 0;
    std::string m_Message;
};

} // namespace Talvorn::Platform
