#include "reminders/ReminderDaemon.h"

#include "base/Log.h"
#include "platform/Environment.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fmt/format.h>
#include <glib-unix.h>
#include <glib.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/timerfd.h>
#include <unistd.h>
#include <utility>

namespace Talvorn::Reminders {

namespace Log = Base::Log;
using Platform::Desktop::ScheduledNotificationFile;
using Platform::Desktop::ScheduledNotificationStore;
using DeliveredStore = Marrowgate::SaveData::JsonFileUtil<DeliveredReminders>;

namespace {

constexpr const char* kPrefix = "[talvorn-reminders] ";
// Without any session bus (a session started without one), how long to wait before trying again.
constexpr unsigned kReconnectSeconds = 60;
// A service that refused a reminder is asked again after this long.
constexpr std::int64_t kRetrySeconds = 30;

std::int64_t RealUnixSeconds() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

} // namespace

ReminderDaemon::ReminderDaemon(std::string dataDirectory, std::int64_t clockOffsetSeconds)
    : m_DataDirectory(std::move(dataDirectory)), m_ClockOffset(clockOffsetSeconds),
      m_Bus([this](bool available) {
          if (available) {
              Log::Info(std::string(kPrefix) + "the notification service is there");
              m_WarnedUnavailable = false;
          }
          Deliver();
      }) {}

ReminderDaemon::~ReminderDaemon() {
    if (m_ReconnectSource != 0) {
        g_source_remove(m_ReconnectSource);
    }
    if (m_Inotify >= 0) {
        ::close(m_Inotify);
    }
    if (m_Timer >= 0) {
        ::close(m_Timer);
    }
    if (m_Lock >= 0) {
        ::close(m_Lock);
    }
    if (m_Loop != nullptr) {
        g_main_loop_unref(m_Loop);
    }
}

bool ReminderDaemon::StartWatching() {
    if (auto status = Platform::Files().CreateDirectories(m_DataDirectory); !status) {
        Log::Error(std::string(kPrefix) + "cannot use the data directory: " + status.Message());
        return false;
    }
    m_Inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    m_Timer = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_Inotify < 0 || m_Timer < 0) {
        Log::Error(fmt::format("{}cannot watch: {}", kPrefix, std::strerror(errno)));
        return false;
    }
    // The app replaces the schedule by renaming a new file over it; a reset deletes it.
    if (::inotify_add_watch(m_Inotify, m_DataDirectory.c_str(),
                            IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE | IN_MOVED_FROM | IN_DELETE_SELF) < 0) {
        Log::Error(fmt::format("{}cannot watch {}: {}", kPrefix, m_DataDirectory, std::strerror(errno)));
        return false;
    }
    g_unix_fd_add(m_Inotify, G_IO_IN, &ReminderDaemon::OnInotify, this);
    g_unix_fd_add(m_Timer, G_IO_IN, &ReminderDaemon::OnTimer, this);
    return true;
}

int ReminderDaemon::Run() {
    Platform::SetDataDirectory(m_DataDirectory);
    m_Loop = g_main_loop_new(nullptr, FALSE);
    if (!StartWatching()) {
        return 1;
    }
    // One copy per data directory (a session may start it both as a service and from autostart): a
    // second would show every reminder twice.
    const std::string lockPath = m_DataDirectory + "/talvorn-reminders.lock";
    m_Lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_Lock < 0 || ::flock(m_Lock, LOCK_EX | LOCK_NB) != 0) {
        Log::Info(fmt::format("{}already running for {}", kPrefix, m_DataDirectory));
        return 0;
    }
    g_unix_signal_add(SIGTERM, &ReminderDaemon::OnSignal, this);
    g_unix_signal_add(SIGINT, &ReminderDaemon::OnSignal, this);
    m_Delivered = DeliveredStore::TryLoadData().data.value_or(DeliveredReminders{});
    ReloadSchedule();
    TryConnect();
    Deliver();
    Log::Info(fmt::format("{}watching {}", kPrefix, m_DataDirectory));
    g_main_loop_run(m_Loop);
    return m_ExitCode;
}

void ReminderDaemon::TryConnect() {
    std::string error;
    if (m_Bus.Connect(error)) {
        return;
    }
    if (!m_WarnedNoBus) {
        m_WarnedNoBus = true;
        Log::Warning(fmt::format("{}no session bus ({}); reminders wait for it", kPrefix, error));
    }
    if (m_ReconnectSource == 0) {
        m_ReconnectSource = g_timeout_add_seconds(kReconnectSeconds, &ReminderDaemon::OnReconnect, this);
    }
}

gboolean ReminderDaemon::OnReconnect(gpointer self) {
    auto* daemon = static_cast<ReminderDaemon*>(self);
    daemon->m_ReconnectSource = 0;
    daemon->TryConnect();
    return G_SOURCE_REMOVE;
}

void ReminderDaemon::ReloadSchedule() {
    auto result = ScheduledNotificationStore::TryLoadData();
    if (result.isSuccess()) {
        m_Schedule = std::move(*result.data);
    } else if (result.isNotFound()) {
        m_Schedule = ScheduledNotificationFile{};
    } else {
        // Keep what was read before: the app replaces the file whole, so this is damage, not a change.
        Log::Error(std::string(kPrefix) + result.errorMessage);
    }
}

void ReminderDaemon::Deliver() {
    const std::int64_t now = RealUnixSeconds() + m_ClockOffset;
    bool changed = m_Delivered.Prune(m_Schedule.notifications);
    const ReminderPlan plan = PlanReminders(m_Schedule.notifications, m_Delivered, now);
    for (const DeliveredReminder& expired : plan.expired) {
        m_Delivered.delivered.push_back(expired);
        changed = true;
    }
    std::optional<std::int64_t> wake = plan.nextFireAtUnixSeconds;
    bool waiting = false;
    for (const DueReminder& due : plan.due) {
        std::string error;
        if (!m_Bus.available()) {
            waiting = true;
            break;
        }
        if (!m_Bus.Notify(due.title, due.text, due.icon, error)) {
            Log::Warning(
                fmt::format("{}showing \"{}\" failed: {}; trying again later", kPrefix, due.title, error));
            const std::int64_t retry = now + kRetrySeconds;
            wake = wake ? std::min(*wake, retry) : retry;
            break;
        }
        m_Delivered.delivered.push_back(due.key);
        changed = true;
        // Remembered at once: a crash right after must not show it again.
        DeliveredStore::SaveData(m_Delivered);
        changed = false;
    }
    // Until the bus has answered whether the service is there, waiting is no news.
    if (waiting && m_Bus.known() && !m_WarnedUnavailable) {
        m_WarnedUnavailable = true;
        Log::Warning(std::string(kPrefix) +
                     "no notification service on the session bus; reminders wait until one appears");
    }
    if (changed) {
        DeliveredStore::SaveData(m_Delivered);
    }
    ArmTimer(wake.value_or(0));
}

void ReminderDaemon::ArmTimer(std::int64_t unixSeconds) {
    itimerspec spec{};
    // Zero disarms; an absolute wall-clock time fires at that moment however long the computer slept.
    spec.it_value.tv_sec = static_cast<time_t>(unixSeconds == 0 ? 0 : unixSeconds - m_ClockOffset);
    const int flags = unixSeconds == 0 ? 0 : TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET;
    if (::timerfd_settime(m_Timer, flags, &spec, nullptr) != 0) {
        Log::Error(fmt::format("{}cannot set the timer: {}", kPrefix, std::strerror(errno)));
    }
}

gboolean ReminderDaemon::OnTimer(int fd, GIOCondition, gpointer self) {
    std::uint64_t expirations = 0;
    // ECANCELED: the wall clock was set; the fire times are looked at again all the same.
    [[maybe_unused]] const ssize_t read = ::read(fd, &expirations, sizeof expirations);
    static_cast<ReminderDaemon*>(self)->Deliver();
    return G_SOURCE_CONTINUE;
}

gboolean ReminderDaemon::OnInotify(int fd, GIOCondition, gpointer self) {
    auto* daemon = static_cast<ReminderDaemon*>(self);
    alignas(inotify_event) std::array<char, 4096> buffer{};
    bool scheduleChanged = false;
    for (;;) {
        const ssize_t length = ::read(fd, buffer.data(), buffer.size());
        if (length <= 0) {
            break;
        }
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + offset);
            // A full event queue may have dropped the schedule's change: read it again to be sure.
            if ((event->mask & IN_Q_OVERFLOW) != 0 ||
                (event->len > 0 && std::strcmp(event->name, ScheduledNotificationFile::FileName) == 0)) {
                scheduleChanged = true;
            }
            if ((event->mask & IN_DELETE_SELF) != 0) {
                // A failure, so that the user service starts it again (which makes the folder anew).
                Log::Warning(std::string(kPrefix) + "the data directory was removed; stopping");
                daemon->m_ExitCode = 1;
                g_main_loop_quit(daemon->m_Loop);
                return G_SOURCE_REMOVE;
            }
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    if (scheduleChanged) {
        daemon->ReloadSchedule();
        daemon->Deliver();
    }
    return G_SOURCE_CONTINUE;
}

gboolean ReminderDaemon::OnSignal(gpointer self) {
    g_main_loop_quit(static_cast<ReminderDaemon*>(self)->m_Loop);
    return G_SOURCE_CONTINUE;
}

} // namespace Talvorn::Reminders
