#pragma once

// An X server without a screen (Xvfb) for tests that open a window, on a display number the server
// picks itself, so that test processes running side by side never race for one. Stopped when the
// object goes.

#include <optional>
#include <string>
#include <sys/types.h>

namespace Talvorn::Testing {

class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N" once the server runs; nullopt when it could not be started (Xvfb not installed).
    const std::optional<std::string>& Name() const { return m_Name; }

private:
    std::optional<std::string> m_Name;
    pid_t m_Server = -1;
};

} // namespace Talvorn::Testing
