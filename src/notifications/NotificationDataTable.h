#pragma once

// Which scheduled notifications belong to which event, kept in "NotificationDataTable.json" in the data
// directory so that reminders can be withdrawn after the app restarts. At most one entry per event, in
// order of first use; the key is the event's identifier without its "/RID" suffix, so all occurrences of a
// repeating event share one entry.

#include "json/Json.h"
#include <string>
#include <string_view>
#include <vector>

namespace Marrowgate::Notifications {

struct NotificationData {
    std::string m_EventID;
    // The decimal texts of the identifiers that the notification service gave.
    std::vector<std::string> m_NotificationIDs;

    MG_JSON_FIELDS(NotificationData, m_EventID, m_NotificationIDs)
};

struct NotificationDataTable {
    static constexpr const char* TypeName = "NotificationDataTable";

    std::vector<NotificationData> m_Datas;

    NotificationData* Find(std::string_view eventId);
    // The entry of the event, appended when missing.
    NotificationData& FindOrAdd(std::string_view eventId);
    // The identifiers recorded for the event (empty when it has no entry); the entry is removed.
    std::vector<std::string> Take(std::string_view eventId);

    MG_JSON_FIELDS(NotificationDataTable, m_Datas)
};

} // namespace Marrowgate::Notifications
