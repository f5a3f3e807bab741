#include "desktop/DesktopLocalNotificationService.h"

#include "base/Log.h"
#include "desktop/ScheduledNotificationFile.h"
#include "platform/Clock.h"

#include <algorithm>
#include <fmt/format.h>
#include <limits>
#include <utility>

namespace Talvorn::Platform::Desktop {

namespace {

constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// The file as it is; std::nullopt (logged) when it exists but cannot be read, since writing over it would
// hand out identifiers again that it had already given.
std::optional<ScheduledNotificationFile> Load() {
    auto result = ScheduledNotificationStore::TryLoadData();
    if (result.isSuccess()) {
        return std::move(*result.data);
    }
    if (result.isFailed()) {
        Base::Log::Error("[DesktopLocalNotificationService] " + result.errorMessage);
        return std::nullopt;
    }
    return ScheduledNotificationFile{};
}

// Records whose time is this far past can never be shown any more (talvorn-reminders drops reminders
// missed by more than a day), so each write leaves them out and the file does not grow with every event
// ever reminded of. The app's table may still name them; cancelling one that is gone does nothing.
constexpr std::int64_t kForgetAfterSeconds = 2 * 24 * 60 * 60;

bool Save(ScheduledNotificationFile& file) {
    const std::int64_t now =
        (Clock::Current()->NowUtc().Ticks() - kUnixEpochTicks) / TimeSpan::TicksPerSecond;
    std::erase_if(file.notifications, [now](const ScheduledNotification& record) {
        return record.fireAtUnixSeconds < now - kForgetAfterSeconds;
    });
    return static_cast<bool>(ScheduledNotificationStore::SaveData(file));
}

} // namespace

DesktopLocalNotificationService::DesktopLocalNotificationService(std::function<bool()> allowed)
    : m_Allowed(std::move(allowed)) {}

void DesktopLocalNotificationService::RegisterChannel(const NotificationChannel&) {
    // The desktop's notification service has no channels; every notification goes out the same way.
}

NotificationPermission DesktopLocalNotificationService::GetPermissionStatus() {
    return !m_Allowed || m_Allowed() ? NotificationPermission::Allowed : NotificationPermission::Denied;
}

std::optional<int> DesktopLocalNotificationService::Schedule(const LocalNotification& notification,
                                                             std::string_view channelId) {
    return ScheduleAll({notification}, channelId).front();
}

std::vector<std::optional<int>>
DesktopLocalNotificationService::ScheduleAll(const std::vector<LocalNotification>& notifications,
                                             std::string_view channelId) {
    std::vector<std::optional<int>> ids(notifications.size());
    if (notifications.empty() || GetPermissionStatus() != NotificationPermission::Allowed) {
        return ids;
    }
    std::optional<ScheduledNotificationFile> file = Load();
    if (!file) {
        return ids;
    }
    const auto clock = Clock::Current();
    for (std::size_t i = 0; i < notifications.size(); ++i) {
        if (file->lastId == std::numeric_limits<int>::max()) {
            break;
        }
        const LocalNotification& notification = notifications[i];
        const DateTime fire = notification.fireTime;
        ScheduledNotification record;
        record.id = file->lastId + 1;
        record.title = notification.title;
        record.text = notification.text;
        record.fireTime = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", fire.Year(), fire.Month(),
                                      fire.Day(), fire.Hour(), fire.Minute(), fire.Second());
        record.fireAtUnixSeconds =
            (clock->LocalToUtc(fire).Ticks() - kUnixEpochTicks) / TimeSpan::TicksPerSecond;
        record.icon = notification.smallIcon;
        record.channel = std::string(channelId);
        file->lastId = record.id;
        ids[i] = record.id;
        file->notifications.push_back(std::move(record));
    }
    if (!Save(*file)) {
        return std::vector<std::optional<int>>(notifications.size());
    }
    return ids;
}

bool DesktopLocalNotificationService::Cancel(int id) {
    std::optional<ScheduledNotificationFile> file = Load();
    if (!file) {
        return false;
    }
    const auto removed = std::erase_if(file->notifications,
                                       [id](const ScheduledNotification& record) { return record.id == id; });
    return removed > 0 && Save(*file);
}

void DesktopLocalNotificationService::CancelEach(const std::vector<int>& ids) {
    std::optional<ScheduledNotificationFile> file = Load();
    if (!file) {
        return;
    }
    const auto removed = std::erase_if(file->notifications, [&](const ScheduledNotification& record) {
        return std::find(ids.begin(), ids.end(), record.id) != ids.end();
    });
    if (removed > 0) {
        Save(*file);
    }
}

void DesktopLocalNotificationService::CancelAll() {
    auto result = ScheduledNotificationStore::TryLoadData();
    if (result.isNotFound() || (result.isSuccess() && result.data->notifications.empty())) {
        return;
    }
    // An unreadable file is replaced too: the reset of all data must leave nothing armed. Its count is lost
    // then; talvorn-reminders tells a new notification from an old one of the same number by its time.
    ScheduledNotificationFile file =
        result.isSuccess() ? std::move(*result.data) : ScheduledNotificationFile{};
    file.notifications.clear();
    Save(file);
}

} // namespace Talvorn::Platform::Desktop
