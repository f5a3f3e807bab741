#pragma once

// The platform's local notification service: notification channels, the user's permission, notifications
// scheduled for a local date-time (each with the integer identifier the service gives it), and withdrawing
// them.
//
// The process has one current service: until the app installs its platform's one, the unavailable service
// answers (permission never asked, nothing can be scheduled), so core code and tests that do not care
// about reminders need no wiring. Tests install a recording one with ScopedLocalNotificationServiceOverride.
// A failing call may throw; callers decide what a failure means for them.

#include "base/ServiceSlot.h"
#include "platform/DateTime.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Talvorn::Platform {

enum class NotificationPermission {
    NotRequested,
    // Asked, and the user has not answered yet.
    Pending,
    Allowed,
    // The user said no.
    Denied,
    // The system does not let this app ask (a policy, or no service at all).
    Restricted,
};

std::string_view ToString(NotificationPermission permission);

enum class NotificationImportance { Low, Default, High };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

struct LocalNotification {
    std::string title;
    std::string text;
    // Local wall-clock time, as event times are.
    DateTime fireTime;
    // The name of the small icon ("icon_0"); each platform maps it to an image of its own.
    std::string smallIcon;
};

class ILocalNotificationService {
public:
    virtual ~ILocalNotificationService() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Asks the user; the answer shows in GetPermissionStatus (Pending until then).
    virtual void RequestPermission() = 0;
    virtual NotificationPermission GetPermissionStatus() = 0;
    // The new notification's identifier (unique among this app's notifications), or std::nullopt when the
    // service refused it.
    virtual std::optional<int> Schedule(const LocalNotification& notification,
                                        std::string_view channelId) = 0;
    // Withdraws a scheduled notification; false when no such notification is scheduled.
    virtual bool Cancel(int id) = 0;
    // Several at once, answered in order (a service that writes its records can then write them once).
    virtual std::vector<std::optional<int>> ScheduleAll(const std::vector<LocalNotification>& notifications,
                                                        std::string_view channelId);
    virtual void CancelEach(const std::vector<int>& ids);
    // Withdraws every notification this app has scheduled.
    virtual void CancelAll() = 0;
};

// No service: permission stays NotRequested, Schedule refuses, Cancel finds nothing.
class UnavailableLocalNotificationService final : public ILocalNotificationService {
public:
    void RegisterChannel(const NotificationChannel&) override {}
    void RequestPermission() override {}
    NotificationPermission GetPermissionStatus() override { return NotificationPermission::NotRequested; }
    std::optional<int> Schedule(const LocalNotification&, std::string_view) override { return std::nullopt; }
    bool Cancel(int) override { return false; }
    void CancelAll() override {}
};

namespace LocalNotificationService {
// Never null.
std::shared_ptr<ILocalNotificationService> Current();
// nullptr restores the unavailable service.
void SetCurrent(std::shared_ptr<ILocalNotificationService> service);
} // namespace LocalNotificationService

// Installs a service for the lifetime of the object and puts the previous one back afterwards.
class ScopedLocalNotificationServiceOverride
    : public Base::ServiceSlot<ILocalNotificationService>::ScopedOverride {
public:
    explicit ScopedLocalNotificationServiceOverride(std::shared_ptr<ILocalNotificationService> service);
};

} // namespace Talvorn::Platform
