#pragma once

// Watches the calendar root and every calendar folder with inotify on a thread of its own and calls
// `onChange` (on that thread) once a burst of changes has settled: another program added, changed or
// removed an event file, a calendar folder, or a metadata file. Hidden files (temporary files of this
// app and of sync tools) are ignored, and so are the changes this app announces with ExpectOwnChange
// just before it makes them: the app already knows about those.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace Talvorn::Platform::Desktop {

class VdirWatcher {
public:
    // Quiet time after the last change before the notice goes out.
    static constexpr std::chrono::milliseconds SettleTime{150};

    VdirWatcher(std::filesystem::path root, std::function<void()> onChange);
    ~VdirWatcher();
    VdirWatcher(const VdirWatcher&) = delete;
    VdirWatcher& operator=(const VdirWatcher&) = delete;

    // False when inotify or the root could not be watched (logged).
    bool Start();
    void Stop();
    bool running() const { return m_Thread.joinable(); }

    // The next change of `folder/name` is this app's own.
    void ExpectOwnChange(const std::filesystem::path& folder, const std::string& name);
    void ForgetOwnChange(const std::filesystem::path& folder, const std::string& name);

private:
    void Run();
    void AddWatch(const std::filesystem::path& folder, bool isRoot);
    // Whether an event on `name` in the folder of `wd` counts as a change by someone else.
    bool IsForeignChange(int wd, const std::string& name, bool isDirectory);

    std::filesystem::path m_Root;
    std::function<void()> m_OnChange;
    int m_Inotify = -1;
    int m_StopPipe[2] = {-1, -1};
    std::thread m_Thread;
    std::mutex m_Lock;
    std::map<int, std::pair<std::filesystem::path, bool>> m_Watches; // wd -> folder, is root
    std::map<std::pair<std::string, std::string>, std::pair<int, std::chrono::steady_clock::time_point>>
        m_Expected;
};

} // namespace Talvorn::Platform::Desktop
