#pragma once

// talvorn-reminders' loop: shows the app's scheduled notifications at their times.
//
// It reads the schedule (ScheduledNotificationFile) and what it has shown (DeliveredReminders), shows
// what is due, and then sleeps in the GLib main loop until the next fire time (a wall-clock timer, so a
// suspended computer wakes it at once on resume), a change of the schedule (inotify on the data
// directory: the app replaces the file by a rename), the notification service appearing, or a signal.
// Nothing polls. Without the notification service due reminders wait, with one warning, and are shown
// as soon as it appears.

#include "reminders/NotificationBus.h"
#include "reminders/ReminderPlan.h"

#include <cstdint>
#include <glib.h>
#include <string>

namespace Talvorn::Reminders {

class ReminderDaemon {
public:
    // `clockOffsetSeconds`: how far the daemon's clock runs ahead of the real one (negative: behind), so that
    // a demonstration or a test can see reminders of another time fire now.
    explicit ReminderDaemon(std::string dataDirectory, std::int64_t clockOffsetSeconds = 0);
    ~ReminderDaemon();
    ReminderDaemon(const ReminderDaemon&) = delete;
    ReminderDaemon& operator=(const ReminderDaemon&) = delete;

    // Runs until SIGTERM or SIGINT (status 0), or until the data directory is removed (status 1); 0 at once
    // when another copy already runs for the same directory.
    int Run();

private:
    static gboolean OnInotify(int fd, GIOCondition condition, gpointer self);
    static gboolean OnTimer(int fd, GIOCondition condition, gpointer self);
    static gboolean OnSignal(gpointer self);
    static gboolean OnReconnect(gpointer self);

    bool StartWatching();
    void ReloadSchedule();
    // Shows what is due, remembers it, and sets the timer to the next fire time.
    void Deliver();
    void ArmTimer(std::int64_t unixSeconds);
    void TryConnect();

    std::string m_DataDirectory;
    std::int64_t m_ClockOffset = 0;
    GMainLoop* m_Loop = nullptr;
    NotificationBus m_Bus;
    int m_Inotify = -1;
    int m_Timer = -1;
    int m_Lock = -1;
    int m_ExitCode = 0;
    unsigned m_ReconnectSource = 0;
    Platform::Desktop::ScheduledNotificationFile m_Schedule;
    DeliveredReminders m_Delivered;
    bool m_WarnedUnavailable = false;
    bool m_WarnedNoBus = false;
};

} // namespace Talvorn::Reminders
