#pragma once

// The desktop's local notification service. Scheduling records the notification in the data directory's
// "ScheduledNotifications.json" (ScheduledNotificationFile), and talvorn-reminders, which runs in the
// user's session, shows it at its time over the desktop's notification service; cancelling removes the
// record. The file is read and replaced on each call, so the service keeps nothing between calls.
//
// The permission is a setting of the user's: `allowed` answers it (the app reads its desktop settings),
// so asking for it never waits for an answer.

#include "platform/plugin/ILocalNotificationService.h"

#include <functional>

namespace Talvorn::Platform::Desktop {

class DesktopLocalNotificationService final : public ILocalNotificationService {
public:
    explicit DesktopLocalNotificationService(std::function<bool()> allowed);

    void RegisterChannel(const NotificationChannel& channel) override;
    void RequestPermission() override {}
    NotificationPermission GetPermissionStatus() override;
    // std::nullopt when the permission is refused or the file cannot be read or written.
    std::optional<int> Schedule(const LocalNotification& notification, std::string_view channelId) override;
    bool Cancel(int id) override;
    // One read and one write of the file for all of them.
    std::vector<std::optional<int>> ScheduleAll(const std::vector<LocalNotification>& notifications,
                                                std::string_view channelId) override;
    void CancelEach(const std::vector<int>& ids) override;
    void CancelAll() override;

private:
    std::function<bool()> m_Allowed;
};

} // namespace Talvorn::Platform::Desktop
