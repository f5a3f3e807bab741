// The store's saves are deferred: a change marks its file, and the record is serialised when the scheduler
// writes it. What was changed must still reach the disk when the app quits right after, and when the store
// goes before the scheduler does.

#include "DataTestSupport.h"
#include "StoreHarness.h"
#include "calendar/EventData.h"
#include "calendar/Period.h"
#include "engine/ScreenObject.h"
#include "support/RuntimeDriver.h"

#include "json/Json.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Marrowgate::Data {
namespace {

using SaveData::eSaveFile;
EventData DayEvent(int day, const std::string& title) {
    EventData event;
    event.SetTitle(title);
    event.SetupDate(Period(2024, 3, day, 9, 0, 17, 0));
    return event;
}

std::vector<std::string> StoredTitles() {
    std::vector<std::string> titles;
    for (const EventData& event : Database::localCalendarData().eventList().events) {
        titles.push_back(event.title());
    }
    return titles;
}

TEST(DatabaseSave, ChangesRequestedJustBeforeQuitReachTheDisk) {
    DataTest::SimulatedDataDirectory disk;
    std::vector<std::string> expected;
    {
        DataTest::StoreHarness app;
        ASSERT_TRUE(app.Boot()) << app.context.errorMessage;
        app.saves().FlushPendingSaves();
        for (int day = 1; day <= 10; ++day) {
            expected.push_back("event " + std::to_string(day));
            Database::SaveNewEvent(DayEvent(day, expected.back()));
        }
        EXPECT_TRUE(app.saves().HasDeferredSave(eSaveFile::LocalCalendarData));
        // The harness quits at once: no frame passes the scheduler's delay.
    }
    DataTest::StoreHarness again;
    ASSERT_TRUE(again.Boot()) << again.context.errorMessage;
    EXPECT_EQ(StoredTitles(), expected);
    EXPECT_EQ(Database::localCalendarData().revision(), 11) << "the first boot's save and ten changes";
}

TEST(DatabaseSave, AStoreGoingBeforeTheSchedulerLeavesItsSnapshotToBeWritten) {
    DataTest::SimulatedDataDirectory disk;
    {
        DataTest::StoreHarness app;
        ASSERT_TRUE(app.Boot()) << app.context.errorMessage;
        app.saves().FlushPendingSaves();
        Database::SaveNewEvent(DayEvent(4, "before the store went"));
        Talvorn::Engine::ScreenObject::Destroy(app.database());
        app.runtime.Tick();
        ASSERT_EQ(Database::Instance(), nullptr);
        EXPECT_TRUE(app.saves().HasPendingSave(eSaveFile::LocalCalendarData));
        EXPECT_FALSE(app.saves().HasDeferredSave(eSaveFile::LocalCalendarData));
        // The delayed write runs after the store is gone.
        app.runtime.SetVirtualDeltaTime(0.1);
        EXPECT_TRUE(Talvorn::Testing::TickUntil(
            app.runtime, [&] { return !app.saves().HasPendingSave(eSaveFile::LocalCalendarData); }));
    }
    DataTest::StoreHarness again;
    ASSERT_TRUE(again.Boot()) << again.context.errorMessage;
    EXPECT_EQ(StoredTitles(), std::vector<std::string>{"before the store went"});
}

} // namespace
} // namespace Marrowgate::Data
