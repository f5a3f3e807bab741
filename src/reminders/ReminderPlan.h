#pragma once

// What talvorn-reminders does with the scheduled notifications at a given moment, apart from any bus or
// file: which are due to be shown (a missed one marked late), which are too old to show, and when to wake
// next. Pure, so that the rules can be tested without waiting.
//
// A notification is identified by its identifier together with its fire time: the app never gives an
// identifier twice, and should its schedule file ever be lost and its count start again, a new
// notification still differs from an old one by its time.

#include "desktop/ScheduledNotificationFile.h"

#include "json/Json.h"
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Talvorn::Reminders {

// One notification that has been shown (or dropped as too old), so that it is never shown again.
struct DeliveredReminder {
    int id = 0;
    std::int64_t fireAtUnixSeconds = 0;

    bool operator==(const DeliveredReminder&) const = default;
    MG_JSON_FIELDS(DeliveredReminder, id, fireAtUnixSeconds)
};

// "DeliveredReminders.json" in the data directory: what talvorn-reminders has handled, across restarts.
struct DeliveredReminders {
    static constexpr const char* TypeName = "DeliveredReminders";

    std::vector<DeliveredReminder> delivered;

    bool Contains(const Platform::Desktop::ScheduledNotification& notification) const;
    // Forgets the notifications that are no longer scheduled (withdrawn by the app); true when any went.
    bool Prune(const std::vector<Platform::Desktop::ScheduledNotification>& scheduled);

    MG_JSON_FIELDS(DeliveredReminders, delivered)
};

struct DueReminder {
    DeliveredReminder key;
    std::string title;
    std::string text;
    std::string icon;
    // Shown well after its time (the session or the computer was not running then).
    bool late = false;
};

struct ReminderPlan {
    // Oldest first.
    std::vector<DueReminder> due;
    // Missed by more than the window: never shown, only remembered.
    std::vector<DeliveredReminder> expired;
    // The earliest fire time still ahead.
    std::optional<std::int64_t> nextFireAtUnixSeconds;
};

// A reminder missed by up to this much is still shown, marked late; an older one is dropped.
inline constexpr std::int64_t kMissedWindowSeconds = 24 * 60 * 60;
// Shown later than this after its time, a reminder counts as missed.
inline constexpr std::int64_t kLateAfterSeconds = 60;

ReminderPlan PlanReminders(const std::vector<Platform::Desktop::ScheduledNotification>& scheduled,
                           const DeliveredReminders& delivered, std::int64_t nowUnixSeconds);

// The title of a reminder shown late.
std::string MissedTitle(const std::string& title);

} // namespace Talvorn::Reminders
