#pragma once

// Turns the reminders of local events into notifications of the platform's local notification service,
// and keeps the table of which notifications belong to which event (NotificationDataTable), so that they
// can be withdrawn when the event changes or goes.
//
// Scheduling needs the permission to be Allowed; withdrawing does not: whatever the table records for an
// event is cancelled, whether or not the event still has alarms or the permission changed since, so that no
// reminder of an edited or deleted event can stay armed. Both key the table by the event identifier
// without its "/RID" suffix, so every occurrence of a repeating event shares one entry.
//
// The table is read on first use. A table file that cannot be read is logged and taken as empty, and
// TableWasUnreadable() says so: its notifications are then unknown, and Rebuild withdraws every
// notification of the app and schedules the stored events' reminders anew.
//
// Failures of the notification service skip the reminder (or the cancellation) and are logged; a table
// that cannot be written is reported as the other plain files are (the "DISK_FULL" dialog).

#include "calendar/ILocalNotificationScheduler.h"
#include "notifications/NotificationDataTable.h"
#include "notifications/NotificationParam.h"
#include "platform/plugin/ILocalNotificationService.h"

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Marrowgate::Data {
class LocalCalendarData;
}

namespace Marrowgate::Notifications {

class ReminderScheduler final : public Data::ILocalNotificationScheduler {
public:
    static constexpr std::string_view ChannelID = "MarrowgateChannel";
    static constexpr std::string_view SmallIcon = "icon_0";

    void SetPermission(Talvorn::Platform::NotificationPermission permission);
    Talvorn::Platform::NotificationPermission permission() const;

    void AddNewLocalNotifications(const Data::EventData& event) override;
    void DeleteLocalNotifications(const Data::EventData& event) override;
    void ReplaceLocalNotifications(const Data::EventData& series,
                                   const std::vector<Data::EventData>& occurrences) override;

    // The reminders of one event or occurrence, one per alarm in order, past ones included: fire time at
    // the start (00:00 of the first day for a whole-day event) plus the alarm's offset; the title is the
    // event's; the message is the start date ("MMMdEEE"), a space and the time span (or "WHOLEDAY").
    static std::vector<NotificationParam> MakeParams(const Data::EventData& event);

    // Reads the table when it has not been read yet; whether its file was there but could not be read.
    bool TableWasUnreadable();
    // Whether there was no table file when it was read (first start with reminders, or after they were
    // all withdrawn).
    bool TableWasMissing();
    // Withdraws every notification of the app, empties the table and schedules the reminders of every
    // stored event with alarms (a repeating one for its occurrences from today to today plus two months).
    void Rebuild(const Data::LocalCalendarData& calendar);
    // A copy of the table as it is now.
    NotificationDataTable table();

    // The reset of all saved data: every notification of the app withdrawn and the table file deleted.
    // False with `error` set when the file cannot be deleted.
    static bool WithdrawEverything(std::string& error);

private:
    void LoadTableLocked();
    // Schedules the future reminders of the events and records them; true when one was recorded.
    bool ScheduleLocked(const std::vector<Data::EventData>& events);
    // Cancels what the table records for the event; true when it had an entry.
    bool WithdrawLocked(const Data::EventData& event);
    bool SaveTableLocked();

    mutable std::mutex m_Mutex;
    Talvorn::Platform::NotificationPermission m_Permission =
        Talvorn::Platform::NotificationPermission::NotRequested;
    std::optional<NotificationDataTable> m_Table;
    bool m_TableUnreadable = false;
    bool m_TableMissing = false;
};

} // namespace Marrowgate::Notifications
