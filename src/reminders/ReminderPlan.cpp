/*
 * Sorts the schedule, for one given moment, into what to show, what to drop and when to wake next.
 * PlanReminders changes nothing itself: the caller has to record the shown and expired keys, or
 * the next plan returns them again.
 */
#include "reminders/ReminderPlan.h"

#include <algorithm>

namespace Talvorn::Reminders {

using Platform::Desktop::ScheduledNotification;

namespace {

DeliveredReminder KeyOf(const ScheduledNotification& notification) {
    return {notification.id, notification.fireAtUnixSeconds};
}

} // namespace

bool DeliveredReminders::Contains(const ScheduledNotification& notification) const {
    return std::find(delivered.begin(), delivered.end(), KeyOf(notification)) != delivered.end();
}

bool DeliveredReminders::Prune(const std::vector<ScheduledNotification>& scheduled) {
    // A notification moved to another time no longer matches its old key, so that key goes and the
    // new time can fire. An empty schedule clears the list.
    const auto removed = std::erase_if(delivered, [&](const DeliveredReminder& done) {
        return std::none_of(
            scheduled.begin(), scheduled.end(),
            [&](const ScheduledNotification& notification) { return KeyOf(notification) == done; });
    });
    return removed > 0;
}

ReminderPlan PlanReminders(const std::vector<ScheduledNotification>& scheduled,
                           const DeliveredReminders& delivered, std::int64_t nowUnixSeconds) {
    ReminderPlan plan;
    for (const ScheduledNotification& notification : scheduled) {
        if (delivered.Contains(notification)) {
            continue;
        }
        const std::int64_t fireAt = notification.fireAtUnixSeconds;
        // A fire time equal to now is already due, not ahead.
        if (fireAt > nowUnixSeconds) {
            if (!plan.nextFireAtUnixSeconds || fireAt < *plan.nextFireAtUnixSeconds) {
                plan.nextFireAtUnixSeconds = fireAt;
            }
            continue;
        }
        const std::int64_t missedBy = nowUnixSeconds - fireAt;
        // Exactly 86400 seconds late is still shown; 86401 is expired.
        if (missedBy > kMissedWindowSeconds) {
            plan.expired.push_back(KeyOf(notification));
            continue;
        }
        // At 60 seconds the title stays as it is; from 61 it gets the prefix.
        const bool late = missedBy > kLateAfterSeconds;
        plan.due.push_back({KeyOf(notification), late ? MissedTitle(notification.title) : notification.title,
                            notification.text, notification.icon, late});
    }
    // Stable, so reminders of the same second keep their schedule order.
    std::stable_sort(plan.due.begin(), plan.due.end(), [](const DueReminder& a, const DueReminder& b) {
        return a.key.fireAtUnixSeconds < b.key.fireAtUnixSeconds;
    });
    return plan;
}

std::string MissedTitle(const std::string& title) {
    return "Missed: " + title;
}

} // namespace Talvorn::Reminders
