// What talvorn-reminders shows, drops and waits for at a given moment.

#include "reminders/ReminderPlan.h"

#include <gtest/gtest.h>

namespace {

using Talvorn::Platform::Desktop::ScheduledNotification;
using namespace Talvorn::Reminders;

// Only the number, time and title vary; the fixed text lets a test see that the plan passes it on
// unchanged.
ScheduledNotification At(int id, std::int64_t fireAt, const char* title = "Dentist") {
    ScheduledNotification notification;
    notification.id = id;
    notification.title = title;
    notification.text = "Wed, May 1 09:00 - 10:00";
    notification.fireAtUnixSeconds = fireAt;
    notification.icon = "icon_0";
    return notification;
}

// 2024-05-01 06:50:00 UTC. The moment is handed to the plan as an argument, so no test here
// depends on the real clock.
constexpr std::int64_t kNow = 1'714'546'200;

TEST(ReminderPlan, OnTimeLateExpiredAndFutureRemindersAtOneMoment) {
    struct Case {
        const char* name;
        std::int64_t fireAt;
        bool due;
        bool late;
        bool expired;
    };
    // Both limits are inclusive. Exactly kLateAfterSeconds late still counts as on time and one
    // second more is late; exactly kMissedWindowSeconds late is still shown and one second more is
    // expired.
    const Case cases[] = {
        {"this second", kNow, true, false, false},
        {"woken a little late", kNow - kLateAfterSeconds, true, false, false},
        {"missed by a minute and a second", kNow - kLateAfterSeconds - 1, true, true, false},
        {"missed a whole day", kNow - kMissedWindowSeconds, true, true, false},
        {"older than a day", kNow - kMissedWindowSeconds - 1, false, false, true},
        {"a second ahead", kNow + 1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReminderPlan plan = PlanReminders({At(1, c.fireAt)}, {}, kNow);
        // Must stop the test on a mismatch, because due[0] is read below.
        ASSERT_EQ(plan.due.size(), c.due ? 1u : 0u);
        EXPECT_EQ(plan.expired.size(), c.expired ? 1u : 0u);
        if (c.due) {
            EXPECT_EQ(plan.due[0].late, c.late);
            EXPECT_EQ(plan.due[0].title, c.late ? "Missed: Dentist" : "Dentist");
            EXPECT_EQ(plan.due[0].text, "Wed, May 1 09:00 - 10:00");
        }
        // Only a time strictly ahead is waited for; one equal to kNow is already due.
        EXPECT_EQ(plan.nextFireAtUnixSeconds.has_value(), c.fireAt > kNow);
    }
}

TEST(ReminderPlan, DeliveredOnesAreSkippedDueOnesComeOldestFirstAndTheNextIsTheEarliestAhead) {
    DeliveredReminders delivered;
    // A delivery is identified by number and fire time together.
    delivered.delivered.push_back({2, kNow - 10});
    // Deliberately out of order. Number 2 is already delivered, 3 (an hour ago) comes before 1
    // (five seconds ago), and of + 600 and + 60 the nearer one is next.
    const std::vector<ScheduledNotification> scheduled = {
        At(5, kNow + 600), At(1, kNow - 5, "b"), At(2, kNow - 10), At(3, kNow - 3600, "a"), At(4, kNow + 60)};
    const ReminderPlan plan = PlanReminders(scheduled, delivered, kNow);
    ASSERT_EQ(plan.due.size(), 2u);
    EXPECT_EQ(plan.due[0].key.id, 3);
    EXPECT_EQ(plan.due[1].key.id, 1);
    EXPECT_EQ(plan.nextFireAtUnixSeconds, kNow + 60);

    // The same number at another time is another notification (a schedule that started counting again).
    EXPECT_EQ(PlanReminders({At(2, kNow - 20)}, delivered, kNow).due.size(), 1u);
}

TEST(ReminderPlan, WithdrawnNotificationsAreForgotten) {
    DeliveredReminders delivered;
    delivered.delivered = {{1, kNow - 10}, {2, kNow - 5}};
    // Number 1 is no longer scheduled, so its record goes. The result tells whether anything was
    // removed, which is why the same call below returns false.
    EXPECT_TRUE(delivered.Prune({At(2, kNow - 5)}));
    EXPECT_EQ(delivered.delivered, (std::vector<DeliveredReminder>{{2, kNow - 5}}));
    EXPECT_FALSE(delivered.Prune({At(2, kNow - 5)}));
}

} // namespace
