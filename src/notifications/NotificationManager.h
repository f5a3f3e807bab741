#pragma once

// The reminder service of the running app: a boot step that registers the notification channel and asks
// for the notification permission, and then the current reminder scheduler of the local calendar
// (ReminderScheduler, installed with LocalNotificationScheduler::SetCurrent) until the service goes.
//
// The boot step runs after the store has loaded: when the reminder table turns out unreadable, or is
// missing while reminders are allowed, every notification of the app is withdrawn and the stored events'
// reminders are scheduled anew.

#include "boot/IBootInitializable.h"
#include "boot/Singleton.h"
#include "notifications/ReminderScheduler.h"

#include <memory>
#include <string_view>

namespace Marrowgate::Notifications {

class NotificationManager : public Boot::Singleton<NotificationManager>, public Boot::IBootInitializable {
public:
    static constexpr const char* TypeName() { return "NotificationManager"; }
    static constexpr std::string_view ChannelID = ReminderScheduler::ChannelID;

    Talvorn::Engine::Step Initialize(Boot::BootInitializeContext& context) override;

    Talvorn::Platform::NotificationPermission permissionStatus() const;
    void AddNewLocalNotifications(const Data::EventData& event);
    void DeleteLocalNotifications(const Data::EventData& event);
    const std::shared_ptr<ReminderScheduler>& scheduler() const { return m_Scheduler; }

protected:
    void InitializeOnAwake() override;
    void FinalizeOnDestroy() override;

private:
    std::shared_ptr<ReminderScheduler> m_Scheduler = std::make_shared<ReminderScheduler>();
};

} // namespace Marrowgate::Notifications
