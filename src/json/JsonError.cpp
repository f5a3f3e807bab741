/*
 * Keeps a failure's reason fixed while its path grows from the innermost value outward, each
 * prepended key or index being joined in front and the whole message rebuilt for what() to return.
 */
#include "json/JsonError.h"

#include <utility>

namespace Marrowgate::Json {

namespace {

// `segment` joined in front of `path`: keys are separated by dots, indices follow without one.
std::string Join(std::string_view segment, const std::string& path) {
    std::string joined;
    joined.reserve(segment.size() + 1 + path.size());
    joined.append(segment);
    if (!path.empty() && path.front() != '[') {
        joined.push_back('.');
    }
    joined.append(path);
    return joined;
}

} // namespace

// The base class copies reason before it is moved into m_Reason, and m_Message then copies
// m_Reason because reason has been moved from by that point.
JsonError::JsonError(std::string reason)
    : std::runtime_error(reason), m_Reason(std::move(reason)), m_Message(m_Reason) {}

void JsonError::PrependKey(std::string_view key) {
    m_Path = Join(key, m_Path);
    Rebuild();
}

void JsonError::PrependIndex(std::size_t index) {
    std::string segment = std::to_string(index);
    segment.reserve(segment.size() + 2);
    segment.insert(segment.begin(), '[');
    segment.push_back(']');
    m_Path = Join(segment, m_Path);
    Rebuild();
}

void JsonError::Rebuild() {
    if (m_Path.empty()) {
        m_Message = m_Reason;
        return;
    }
    std::string message;
    message.reserve(m_Path.size() + 2 + m_Reason.size());
    message.append(m_Path).append(": ").append(m_Reason);
    m_Message = std::move(message);
}

} // namespace Marrowgate::Json
