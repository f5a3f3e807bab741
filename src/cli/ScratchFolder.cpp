#include "cli/ScratchFolder.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Talvorn::Cli {

namespace {

constexpr std::string_view kPrefix = "talvorn-cli-";
// mkdtemp's six random characters.
constexpr std::size_t kRandomLength = 6;

std::mutex& RegisteredMutex() {
    static std::mutex mutex;
    return mutex;
}

std::filesystem::path& Registered() {
    static std::filesystem::path folder;
    return folder;
}

// The signals the cleanup waits for: of SIGINT, SIGTERM and SIGHUP those the process was not started
// ignoring (under nohup, or in the background of a shell), which must stay ignored. Decided once.
const sigset_t& CleanupSignals() {
    static const sigset_t set = [] {
        sigset_t signals;
        sigemptyset(&signals);
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
            struct sigaction current {};
            if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) {
                sigaddset(&signals, signal);
            }
        }
        return signals;
    }();
    return set;
}

// The pid of a name "talvorn-cli-<pid>-<6 letters or digits>", or nullopt for any other name.
std::optional<pid_t> PidOfName(const std::string& name) {
    if (name.compare(0, kPrefix.size(), kPrefix) != 0) {
        return std::nullopt;
    }
    const std::size_t dash = name.find('-', kPrefix.size());
    if (dash == std::string::npos || dash == kPrefix.size() || dash - kPrefix.size() > 9 ||
        name.size() != dash + 1 + kRandomLength) {
        return std::nullopt;
    }
    long pid = 0;
    for (std::size_t i = kPrefix.size(); i < dash; ++i) {
        if (name[i] < '0' || name[i] > '9') {
            return std::nullopt;
        }
        pid = pid * 10 + (name[i] - '0');
    }
    for (std::size_t i = dash + 1; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            return std::nullopt;
        }
    }
    if (pid <= 0) {
        return std::nullopt;
    }
    return static_cast<pid_t>(pid);
}

void WaitForSignals() {
    const sigset_t& set = CleanupSignals();
    int signal = 0;
    while (sigwait(&set, &signal) != 0) {
    }
    {
        std::lock_guard<std::mutex> lock(RegisteredMutex());
        if (!Registered().empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(Registered(), ignored);
            Registered().clear();
        }
    }
    // End as the signal says, so that the caller sees the process killed by it.
    std::signal(signal, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    raise(signal);
    std::_Exit(128 + signal);
}

} // namespace

void ScratchFolder::InstallSignalCleanup() {
    const sigset_t& set = CleanupSignals();
    bool any = false;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        any = any || sigismember(&set, signal) == 1;
    }
    if (!any) {
        return; // nothing could end the run but what no cleanup can answer (SIGKILL)
    }
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread(WaitForSignals).detach();
}

std::filesystem::path ScratchFolder::Create(const std::filesystem::path& base, std::string& error) {
    RemoveStale(base);
    std::string pattern = (base / (std::string(kPrefix) + std::to_string(getpid()) + "-XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    std::lock_guard<std::mutex> lock(RegisteredMutex());
    if (mkdtemp(buffer.data()) == nullptr) {
        error = "cannot create a temporary directory under " + base.string();
        return {};
    }
    Registered() = std::filesystem::path(buffer.data());
    return Registered();
}

void ScratchFolder::Remove(const std::filesystem::path& folder) {
    std::lock_guard<std::mutex> lock(RegisteredMutex());
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (Registered() == folder) {
        Registered().clear();
    }
}

void ScratchFolder::RemoveStale(const std::filesystem::path& base) {
    std::error_code code;
    std::filesystem::directory_iterator entries(base, code);
    if (code) {
        return;
    }
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        const std::optional<pid_t> pid = PidOfName(name);
        if (!pid || *pid == getpid()) {
            continue;
        }
        // lstat: a link named like a folder of ours is not followed, whatever it points to.
        struct stat info {};
        if (lstat(entry.path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) {
            continue;
        }
        if (kill(*pid, 0) == 0 || errno != ESRCH) {
            continue; // alive (or not ours to ask about): its run may still need the folder
        }
        std::filesystem::remove_all(entry.path(), code);
    }
}

} // namespace Talvorn::Cli
