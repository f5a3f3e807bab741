#pragma once

// A calendar store operation that could not be carried out (unknown calendar or event, read-only
// calendar, malformed event JSON, a write that failed). The plugin passes it on to its caller.

#include <stdexcept>
#include <string>

namespace Talvorn::Platform::Desktop {

class VdirError : public std::runtime_error {
public:
    explicit VdirError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Talvorn::Platform::Desktop
