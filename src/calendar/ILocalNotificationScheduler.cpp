/*
 * Holds the process-wide reminder scheduler and the default way to replace a series' reminders,
 * built from the two calls each scheduler implements.
 */
#include "calendar/ILocalNotificationScheduler.h"

#include "calendar/EventData.h"

#include <utility>

namespace Marrowgate::Data {

void ILocalNotificationScheduler::ReplaceLocalNotifications(const EventData& series,
                                                            const std::vector<EventData>& occurrences) {
    // Withdrawal has to come first: an occurrence on the event's own period keeps the series'
    // identifier, so deleting afterwards would also withdraw its new reminders.
    DeleteLocalNotifications(series);
    for (const EventData& occurrence : occurrences) {
        AddNewLocalNotifications(occurrence);
    }
}

namespace {

Talvorn::Base::ServiceSlot<ILocalNotificationScheduler>& CurrentScheduler() {
    // Built on first use, so callers during static initialisation also find a constructed slot.
    static Talvorn::Base::ServiceSlot<ILocalNotificationScheduler> slot(
        [] { return std::make_shared<NullLocalNotificationScheduler>(); });
    return slot;
}

} // namespace

namespace LocalNotificationScheduler {

std::shared_ptr<ILocalNotificationScheduler> Current() {
    return CurrentScheduler().Current();
}

void SetCurrent(std::shared_ptr<ILocalNotificationScheduler> scheduler) {
    CurrentScheduler().SetCurrent(std::move(scheduler));
}

} // namespace LocalNotificationScheduler

ScopedLocalNotificationSchedulerOverride::ScopedLocalNotificationSchedulerOverride(
    std::shared_ptr<ILocalNotificationScheduler> scheduler)
    : ScopedOverride(CurrentScheduler(), std::move(scheduler)) {}

} // namespace Marrowgate::Data
