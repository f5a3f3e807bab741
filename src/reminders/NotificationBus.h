#pragma once

// The desktop's notification service (org.freedesktop.Notifications) on the session bus, through GDBus.
// Watches whether the service is there (asking the bus to start it when it can be started), and shows a
// notification with Notify. Runs on the GLib main loop of the calling thread.

#include <functional>
#include <string>

typedef struct _GDBusConnection GDBusConnection;

namespace Talvorn::Reminders {

class NotificationBus {
public:
    // `availabilityChanged` hears every appearance and disappearance of the service.
    explicit NotificationBus(std::function<void(bool available)> availabilityChanged);
    ~NotificationBus();
    NotificationBus(const NotificationBus&) = delete;
    NotificationBus& operator=(const NotificationBus&) = delete;

    // Connects to the session bus; false with `error` set when there is none.
    bool Connect(std::string& error);
    bool connected() const { return m_Connection != nullptr; }
    bool available() const { return m_Available; }
    // Whether the bus has said yet whether the service is there (it answers shortly after Connect).
    bool known() const { return m_Known; }

    // Shows one notification; false with `error` set when the service refused it or is not there.
    bool Notify(const std::string& title, const std::string& text, const std::string& icon,
                std::string& error);

private:
    static void OnAppeared(GDBusConnection*, const char*, const char*, void* self);
    static void OnVanished(GDBusConnection*, const char*, void* self);

    std::function<void(bool)> m_AvailabilityChanged;
    GDBusConnection* m_Connection = nullptr;
    unsigned m_Watch = 0;
    bool m_Available = false;
    bool m_Known = false;
};

} // namespace Talvorn::Reminders
