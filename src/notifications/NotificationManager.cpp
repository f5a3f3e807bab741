#include "notifications/NotificationManager.h"

#include "base/Log.h"
#include "data/Database.h"
#include "engine/Awaitables.h"

#include <exception>
#include <fmt/format.h>

namespace Marrowgate::Notifications {

namespace Log = Talvorn::Base::Log;
using Talvorn::Platform::NotificationPermission;

void NotificationManager::InitializeOnAwake() {
    Data::LocalNotificationScheduler::SetCurrent(m_Scheduler);
}

void NotificationManager::FinalizeOnDestroy() {
    // Only our own: a test or a newer service may have installed another meanwhile.
    if (Data::LocalNotificationScheduler::Current() == m_Scheduler) {
        Data::LocalNotificationScheduler::SetCurrent(nullptr);
    }
}

Talvorn::Engine::Step NotificationManager::Initialize(Boot::BootInitializeContext&) {
    m_Scheduler->SetPermission(NotificationPermission::NotRequested);
    auto service = Talvorn::Platform::LocalNotificationService::Current();
    NotificationPermission status = NotificationPermission::NotRequested;
    try {
        service->RegisterChannel({std::string(ChannelID), "Default Channel", "Generic notifications",
                                  Talvorn::Platform::NotificationImportance::High});
    } catch (const std::exception& error) {
        Log::Warning(
            fmt::format("[NotificationManager.Initialize] channel registration failed: {}", error.what()));
    }
    co_await Talvorn::Engine::NextFrame{};
    try {
        service->RequestPermission();
        status = service->GetPermissionStatus();
        while (status == NotificationPermission::Pending) {
            co_await Talvorn::Engine::NextFrame{};
            status = service->GetPermissionStatus();
        }
    } catch (const std::exception& error) {
        // No answer is no permission; the app runs on without reminders.
        Log::Warning(
            fmt::format("[NotificationManager.Initialize] permission request failed: {}", error.what()));
        status = NotificationPermission::Restricted;
    }
    m_Scheduler->SetPermission(status);
    Log::Info(
        fmt::format("通知パーミッションリクエストが完了 status:{0}", Talvorn::Platform::ToString(status)));

    // An unreadable table leaves armed notifications unknown. A missing one with the permission given
    // means none are armed for the stored events: the first start with reminders, or the first since they
    // were all withdrawn (the permission taken away and given back).
    const bool rebuild = m_Scheduler->TableWasUnreadable() ||
                         (status == NotificationPermission::Allowed && m_Scheduler->TableWasMissing());
    if (rebuild && Data::Database::IsLoaded()) {
        m_Scheduler->Rebuild(Data::Database::localCalendarData());
    }
}

Talvorn::Platform::NotificationPermission NotificationManager::permissionStatus() const {
    return m_Scheduler->permission();
}

void NotificationManager::AddNewLocalNotifications(const Data::EventData& event) {
    m_Scheduler->AddNewLocalNotifications(event);
}

void NotificationManager::DeleteLocalNotifications(const Data::EventData& event) {
    m_Scheduler->DeleteLocalNotifications(event);
}

} // namespace Marrowgate::Notifications
