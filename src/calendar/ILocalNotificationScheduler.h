#pragma once

// How the local calendar asks for reminders of its events. The reminder service implements this and
// installs itself with LocalNotificationScheduler::SetCurrent; until then the no-op scheduler is current,
// so calendar changes work without reminders.

#include "base/ServiceSlot.h"

#include <memory>
#include <vector>

namespace Marrowgate::Data {

class EventData;

class ILocalNotificationScheduler {
public:
    virtual ~ILocalNotificationScheduler() = default;
    // Schedules one reminder per alarm of the event or occurrence.
    virtual void AddNewLocalNotifications(const EventData& event) = 0;
    // Withdraws every reminder scheduled for the event's identifier.
    virtual void DeleteLocalNotifications(const EventData& event) = 0;
    // Withdraws the reminders of a series and schedules those of the given occurrences, as one change
    // (a scheduler that writes its records can then write them once).
    virtual void ReplaceLocalNotifications(const EventData& series,
                                           const std::vector<EventData>& occurrences);
};

class NullLocalNotificationScheduler final : public ILocalNotificationScheduler {
public:
    void AddNewLocalNotifications(const EventData&) override {}
    void DeleteLocalNotifications(const EventData&) override {}
};

namespace LocalNotificationScheduler {
// Never null.
std::shared_ptr<ILocalNotificationScheduler> Current();
// nullptr restores the no-op scheduler.
void SetCurrent(std::shared_ptr<ILocalNotificationScheduler> scheduler);
} // namespace LocalNotificationScheduler

// Installs a scheduler for the lifetime of the object and puts the previous one back afterwards.
class ScopedLocalNotificationSchedulerOverride
    : public Talvorn::Base::ServiceSlot<ILocalNotificationScheduler>::ScopedOverride {
public:
    explicit ScopedLocalNotificationSchedulerOverride(std::shared_ptr<ILocalNotificationScheduler> scheduler);
};

} // namespace Marrowgate::Data
