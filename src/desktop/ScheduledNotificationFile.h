#pragma once

// The desktop's scheduled notifications, "ScheduledNotifications.json" in the data directory: written by
// the app's notification service (DesktopLocalNotificationService), read by talvorn-reminders, which shows
// each one at its time. Header only, so that the reminder program needs nothing else of the plugin.
//
//     {"lastId": 7, "notifications": [{"id": 7, "title": "Dentist", "text": "Wed, May 1 09:00 - 10:00",
//       "fireTime": "2024-05-01T08:50:00", "fireAtUnixSeconds": 1714553400, "icon": "icon_0",
//       "channel": "MarrowgateChannel"}]}
//
// Identifiers rise by one with every notification and are never given twice (`lastId` keeps the count),
// so a program that remembers which identifiers it has shown never mistakes a new notification for one of
// them. The file is replaced as a whole, through a temporary file and a rename (PlainJsonFile).

#include "savedata/JsonFileUtil.h"

#include "json/Json.h"
#include <cstdint>
#include <string>
#include <vector>

namespace Talvorn::Platform::Desktop {

struct ScheduledNotification {
    int id = 0;
    std::string title;
    std::string text;
    // Local wall-clock time, for people reading the file.
    std::string fireTime;
    // The moment itself, which is what the reminder program waits for.
    std::int64_t fireAtUnixSeconds = 0;
    std::string icon;
    std::string channel;

    MG_JSON_FIELDS(ScheduledNotification, id, title, text, fireTime, fireAtUnixSeconds, icon, channel)
};

struct ScheduledNotificationFile {
    static constexpr const char* TypeName = "ScheduledNotifications";
    static constexpr const char* FileName = "ScheduledNotifications.json";

    int lastId = 0;
    std::vector<ScheduledNotification> notifications;

    MG_JSON_FIELDS(ScheduledNotificationFile, lastId, notifications)
};

using ScheduledNotificationStore = Marrowgate::SaveData::JsonFileUtil<ScheduledNotificationFile>;

} // namespace Talvorn::Platform::Desktop
