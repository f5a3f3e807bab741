/*
 * Watches a root folder and its calendar folders through inotify and calls back once foreign
 * changes have been quiet for the settle time. Start opens the descriptors, adds the watches and
 * launches a thread, which polls inotify and a stop pipe, drops changes announced as the program's
 * own and restarts the settle time at each other one. Stop wakes that thread through the pipe and
 * joins it before closing the descriptors. The watches and the announcements are shared between
 * threads under m_Lock.
 */
#include "desktop/vdir/VdirWatcher.h"

#include "base/Log.h"
#include "desktop/vdir/VdirCalendarFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace Talvorn::Platform::Desktop {

namespace {

constexpr uint32_t kRootMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR;
constexpr uint32_t kFolderMask =
    IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_ONLYDIR;
// An announced change that never came (the write failed half way) is forgotten after this long.
constexpr std::chrono::seconds kExpectationLifetime{10};

// Takes "a.ics" and the calendar's own metadata files; hidden names, a bare ".ics" included, do
// not count.
bool IsRelevantName(const std::string& name) {
    if (name.empty() || name.front() == '.') {
        return false;
    }
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".ics") == 0) {
        return true;
    }
    return name == VdirCalendarFolder::DisplayNameFile || name == VdirCalendarFolder::ColorFile ||
           name == VdirCalendarFolder::HolidayFile || name == VdirCalendarFolder::ReadOnlyFile;
}

} // namespace

VdirWatcher::VdirWatcher(std::filesystem::path root, std::function<void()> onChange)
    : m_Root(std::move(root)), m_OnChange(std::move(onChange)) {}

VdirWatcher::~VdirWatcher() {
    Stop();
}

bool VdirWatcher::Start() {
    if (running()) {
        return true;
    }
    m_Inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_Inotify < 0) {
        Base::Log::Warning(std::string("[VdirWatcher.Start] inotify is not available: ") +
                           std::strerror(errno));
        return false;
    }
    if (::pipe2(m_StopPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        ::close(m_Inotify);
        m_Inotify = -1;
        return false;
    }
    // The root is watched before its folders are listed, so a folder created in between is still
    // reported. If it is also in the list, inotify returns the same descriptor and no second watch
    // arises.
    AddWatch(m_Root, true);
    if (m_Watches.empty()) {
        Base::Log::Warning("[VdirWatcher.Start] cannot watch " + m_Root.string());
        // No thread runs yet, so this just closes the descriptors.
        Stop();
        return false;
    }
    for (const VdirCalendarFolder& folder : VdirCalendarFolder::List(m_Root)) {
        AddWatch(folder.path, false);
    }
    m_Thread = std::thread([this] { Run(); });
    return true;
}

void VdirWatcher::Stop() {
    if (m_Thread.joinable()) {
        char byte = 1;
        // Makes the pipe readable, which ends a poll that would otherwise wait without limit.
        [[maybe_unused]] ssize_t n = ::write(m_StopPipe[1], &byte, 1);
        m_Thread.join();
    }
    for (int& fd : {std::ref(m_Inotify), std::ref(m_StopPipe[0]), std::ref(m_StopPipe[1])}) {
        if (fd >= 0) {
            ::close(fd);
            // Lets Stop run again, as it does from the destructor after an explicit call, without
            // closing a descriptor twice.
            fd = -1;
        }
    }
    std::lock_guard lock(m_Lock);
    m_Watches.clear();
}

void VdirWatcher::AddWatch(const std::filesystem::path& folder, bool isRoot) {
    int wd = ::inotify_add_watch(m_Inotify, folder.c_str(), isRoot ? kRootMask | kFolderMask : kFolderMask);
    if (wd >= 0) {
        std::lock_guard lock(m_Lock);
        m_Watches[wd] = {folder, isRoot};
    }
}

// Has to be called before the change is made, or the watcher thread may see the event first and
// take it for a foreign one. Announcements of the same file add up, and each renews the lifetime
// of all of them.
void VdirWatcher::ExpectOwnChange(const std::filesystem::path& folder, const std::string& name) {
    std::lock_guard lock(m_Lock);
    auto& entry = m_Expected[{folder.filename().string(), name}];
    entry.first += 1;
    entry.second = std::chrono::steady_clock::now() + kExpectationLifetime;
}

// Takes back one announcement; if two were made, the other still stands.
void VdirWatcher::ForgetOwnChange(const std::filesystem::path& folder, const std::string& name) {
    std::lock_guard lock(m_Lock);
    auto it = m_Expected.find({folder.filename().string(), name});
    if (it != m_Expected.end() && --it->second.first <= 0) {
        m_Expected.erase(it);
    }
}

bool VdirWatcher::IsForeignChange(int wd, const std::string& name, bool isDirectory) {
    std::lock_guard lock(m_Lock);
    auto watch = m_Watches.find(wd);
    if (watch == m_Watches.end()) {
        return false;
    }
    if (watch->second.second) {
        // In the root only calendar folders matter.
        return isDirectory && !name.empty() && name.front() != '.';
    }
    if (!IsRelevantName(name)) {
        return false;
    }
    auto now = std::chrono::steady_clock::now();
    // Outdated announcements are cleared here, at the next relevant event, so no timer is needed
    // for them.
    for (auto it = m_Expected.begin(); it != m_Expected.end();) {
        it = it->second.second < now ? m_Expected.erase(it) : std::next(it);
    }
    auto it = m_Expected.find({watch->second.first.filename().string(), name});
    if (it != m_Expected.end()) {
        // Each event uses up one announcement: after two, the third event counts as foreign.
        if (--it->second.first <= 0) {
            m_Expected.erase(it);
        }
        return false;
    }
    return true;
}

void VdirWatcher::Run() {
    alignas(inotify_event) char buffer[16384];
    bool pending = false;
    auto lastChange = std::chrono::steady_clock::now();
    while (true) {
        int timeout = -1;
        if (pending) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                lastChange + SettleTime - std::chrono::steady_clock::now());
            // Held at 0 or above, because poll takes a negative timeout as waiting for ever.
            timeout = static_cast<int>(std::max<int64_t>(0, left.count()));
        }
        pollfd fds[2] = {{m_Inotify, POLLIN, 0}, {m_StopPipe[0], POLLIN, 0}};
        int ready = ::poll(fds, 2, timeout);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        // Looked at before anything else, so a change still settling when Stop is called is
        // dropped without a callback.
        if (fds[1].revents != 0) {
            return;
        }
        if (ready == 0 && pending) {
            pending = false;
            if (m_OnChange) {
                // Called without m_Lock held, so the callback may announce changes. It must not
                // call Stop, which would join the very thread it runs on.
                m_OnChange();
            }
            continue;
        }
        if ((fds[0].revents & POLLIN) == 0) {
            continue;
        }
        ssize_t length = ::read(m_Inotify, buffer, sizeof buffer);
        // One read can return several events of different lengths, each a header plus `len` bytes
        // of name. A failed read gives -1 and skips the loop.
        for (ssize_t offset = 0; length > 0 && offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            std::string name = event->len > 0 ? std::string(event->name) : std::string();
            bool isDirectory = (event->mask & IN_ISDIR) != 0;
            // The kernel has removed this watch, for instance because the folder was deleted, and
            // its descriptor means nothing from now on.
            if (event->mask & IN_IGNORED) {
                std::lock_guard lock(m_Lock);
                m_Watches.erase(event->wd);
                continue;
            }
            if (event->mask & IN_Q_OVERFLOW) {
                pending = true; // events were lost: something surely changed
                lastChange = std::chrono::steady_clock::now();
                continue;
            }
            // Copied out under the lock, which is released again because AddWatch and
            // IsForeignChange take it themselves.
            bool isRoot = false;
            std::filesystem::path folder;
            {
                std::lock_guard lock(m_Lock);
                auto watch = m_Watches.find(event->wd);
                if (watch != m_Watches.end()) {
                    folder = watch->second.first;
                    isRoot = watch->second.second;
                }
            }
            if (isRoot && isDirectory && (event->mask & (IN_CREATE | IN_MOVED_TO)) && !name.empty() &&
                name.front() != '.') {
                // Files that land in the new folder before this watch exists raise no event of
                // their own, but the folder's creation already counts as a change below.
                AddWatch(folder / name, false);
            }
            if (IsForeignChange(event->wd, name, isDirectory)) {
                pending = true;
                lastChange = std::chrono::steady_clock::now();
            }
        }
    }
}

} // namespace Talvorn::Platform::Desktop
