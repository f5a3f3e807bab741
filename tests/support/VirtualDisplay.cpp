/*
 * Forks an Xvfb process, waits for the display number it reports through a pipe, and terminates
 * and reaps it on destruction.
 */
#include "support/VirtualDisplay.h"

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace Talvorn::Testing {

VirtualDisplay::VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) {
        return;
    }
    m_Server = fork();
    if (m_Server == 0) {
        close(fds[0]);
        // The server writes the display number it took to this pipe once it accepts clients.
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        // Reached only when execlp fails; _exit skips the exit handlers copied from the parent.
        _exit(127);
    }
    // With the parent's write end closed, a server that dies without reporting ends the read
    // instead of blocking it.
    close(fds[1]);
    std::string number;
    char c = 0;
    while (m_Server > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(fds[0]);
    if (m_Server > 0 && !number.empty()) {
        m_Name = ":" + number;
    }
}

VirtualDisplay::~VirtualDisplay() {
    if (m_Server > 0) {
        kill(m_Server, SIGTERM);
        waitpid(m_Server, nullptr, 0);
    }
}

} // namespace Talvorn::Testing
