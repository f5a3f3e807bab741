/*
 * Holds the process's current notification service and the default batch operations, which are
 * built on the single Schedule and Cancel calls. A service that overrides only the single calls
 * therefore gets working batches.
 */
#include "platform/plugin/ILocalNotificationService.h"

#include <utility>

namespace Talvorn::Platform {

namespace {

// Created on first use, so it does not depend on the initialisation order of globals.
Base::ServiceSlot<ILocalNotificationService>& CurrentSlot() {
    static Base::ServiceSlot<ILocalNotificationService> slot(
        [] { return std::make_shared<UnavailableLocalNotificationService>(); });
    return slot;
}

} // namespace

std::vector<std::optional<int>>
ILocalNotificationService::ScheduleAll(const std::vector<LocalNotification>& notifications,
                                       std::string_view channelId) {
    std::vector<std::optional<int>> ids;
    ids.reserve(notifications.size());
    for (const LocalNotification& notification : notifications) {
        // A refusal is stored too, which keeps result i paired with notification i: if the second
        // of three is refused, the result is {id, nullopt, id}.
        ids.push_back(Schedule(notification, channelId));
    }
    return ids;
}

void ILocalNotificationService::CancelEach(const std::vector<int>& ids) {
    for (int id : ids) {
        // The result is ignored, so an identifier that is no longer scheduled does not stop the
        // rest.
        Cancel(id);
    }
}

std::string_view ToString(NotificationPermission permission) {
    switch (permission) {
    case NotificationPermission::NotRequested:
        return "NotRequested";
    case NotificationPermission::Pending:
        return "Pending";
    case NotificationPermission::Allowed:
        return "Allowed";
    case NotificationPermission::Denied:
        return "Denied";
    case NotificationPermission::Restricted:
        return "Restricted";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

namespace LocalNotificationService {

std::shared_ptr<ILocalNotificationService> Current() {
    return CurrentSlot().Current();
}

void SetCurrent(std::shared_ptr<ILocalNotificationService> service) {
    CurrentSlot().SetCurrent(std::move(service));
}

} // namespace LocalNotificationService

ScopedLocalNotificationServiceOverride::ScopedLocalNotificationServiceOverride(
    std::shared_ptr<ILocalNotificationService> service)
    : ScopedOverride(CurrentSlot(), std::move(service)) {}

} // namespace Talvorn::Platform
