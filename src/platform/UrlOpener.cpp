/*
 * Lets through only web and mail addresses, and starts the handler program for them as a child
 * process that nobody waits for. Open checks the address, collects children that have finished,
 * then spawns the new one and records its process id in m_Running. The mutex guarding that list is
 * taken once for reaping and again for recording, so it is not held during the spawn.
 */
#include "platform/UrlOpener.h"

#include "base/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fmt/format.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <utility>

extern char** environ;

namespace Talvorn::Platform {

namespace {

Base::ServiceSlot<UrlOpener>& CurrentOpener() {
    static Base::ServiceSlot<UrlOpener> slot([] { return std::make_shared<XdgUrlOpener>(); });
    return slot;
}

bool StartsWithScheme(std::string_view url, std::string_view scheme) {
    if (url.size() <= scheme.size()) {
        return false;
    }
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        const char c = url[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != scheme[i]) {
            return false;
        }
    }
    return true;
}

// One mutex for every XdgUrlOpener: opens may come from any thread, and the list of children is short.
std::mutex g_ChildrenMutex;

} // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    const bool control = std::any_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and count as below 0x20
        // without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
    if (control) {
        return false;
    }
    return StartsWithScheme(url, "http://") || StartsWithScheme(url, "https://") ||
           StartsWithScheme(url, "mailto:");
}

std::shared_ptr<UrlOpener> UrlOpener::Current() {
    return CurrentOpener().Current();
}

void UrlOpener::SetCurrent(std::shared_ptr<UrlOpener> opener) {
    CurrentOpener().SetCurrent(std::move(opener));
}

XdgUrlOpener::XdgUrlOpener(std::string program) : m_Program(std::move(program)) {}

XdgUrlOpener::~XdgUrlOpener() {
    ReapFinished();
}

bool XdgUrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Base::Log::Warning(fmt::format("[XdgUrlOpener.Open] refused to open \"{}\": only http, https and "
                                       "mailto addresses are opened",
                                       url));
        return false;
    }
    ReapFinished();
    // The argument vector needs writable, null-terminated strings, and a string_view promises
    // neither, hence the copies.
    std::string program = m_Program;
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so strerror gets that value and not errno.
    if (error != 0) {
        Base::Log::Error(
            fmt::format("[XdgUrlOpener.Open] cannot start {}: {}", m_Program, std::strerror(error)));
        return false;
    }
    std::lock_guard lock(g_ChildrenMutex);
    m_Running.push_back(child);
    return true;
}

void XdgUrlOpener::ReapFinished() {
    std::lock_guard lock(g_ChildrenMutex);
    std::erase_if(m_Running, [](pid_t child) {
        int status = 0;
        // With WNOHANG the call returns 0 while the child still runs, so it stays listed for a
        // later pass and the caller is not held up.
        const pid_t done = waitpid(child, &status, WNOHANG);
        // Gone (reaped) or no longer ours to wait for (ECHILD): either way forget it.
        return done == child || (done < 0 && errno != EINTR);
    });
}

ScopedUrlOpenerOverride::ScopedUrlOpenerOverride(std::shared_ptr<UrlOpener> opener)
    : ScopedOverride(CurrentOpener(), std::move(opener)) {}

} // namespace Talvorn::Platform
