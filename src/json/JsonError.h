#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Marrowgate::Json {

// Every failure to read JSON text: malformed or truncated text, invalid UTF-8, trailing text, nesting too
// deep, a root of the wrong kind, or a value of the wrong shape for its field. what() reads like
// "calendars[0].events[12]._start: expected a string, found a number"; the path part is left out when the
// failure is not tied to a value (for example an empty text).
class JsonError : public std::runtime_error {
public:
    explicit JsonError(std::string reason);

    const char* what() const noexcept override { return m_Message.c_str(); }

    // The failure without its location, and the location alone ("" at the root).
    const std::string& Reason() const noexcept { return m_Reason; }
    const std::string& Path() const noexcept { return m_Path; }

    // Used while the error travels out of nested values, so that the path costs nothing until a failure.
    void PrependKey(std::string_view key);
    void PrependIndex(std::size_t index);

private:
    void Rebuild();

    std::string m_Reason;
    std::string m_Path;
    std::string m_Message;
};

} // namespace Marrowgate::Json
