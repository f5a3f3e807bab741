// The store's boot step: first boot, the required pair of files, defaults for the others, version-up.

#include "DataTestSupport.h"
#include "StoreHarness.h"
#include "base/Log.h"
#include "calendar/EventContext.h"
#include "data/AppVersion.h"
#include "savedata/SafeJsonFileLoader.h"
#include "savedata/SafeJsonFileSaver.h"

#include "json/Json.h"
#include <gtest/gtest.h>

namespace Marrowgate::Data {
namespace {

using SaveData::eSaveFile;
using Talvorn::Platform::DateTime;

// Writes the text straight to the simulated disk without going through the saver, so a test can
// plant cut-off or empty text. The name carries its extension, which lets the same helper plant
// the .tmp and .bak copies.
void PutRecord(DataTest::SimulatedDataDirectory& disk, const std::string& name, const std::string& json) {
    disk.fs.PutDurableFile("/data/" + name, json);
}

// A failed read marks the test as failed but does not end it; the message names the file.
std::string ReadFile(DataTest::SimulatedDataDirectory& disk, const std::string& name) {
    std::string text;
    EXPECT_TRUE(disk.fs.ReadFile("/data/" + name, text)) << name;
    return text;
}

// A text that does not parse is reported with its file name, and value_or then hands back a
// default record, so the caller's own checks still run instead of reading an empty optional.
template <class T> T ReadRecord(DataTest::SimulatedDataDirectory& disk, const std::string& name) {
    const auto record = Json::Deserialize<T>(ReadFile(disk, name));
    EXPECT_TRUE(record) << name;
    return record.value_or(T());
}

TEST(DatabaseBoot, FirstBootCreatesAndWritesTheFourFilesAtRevisionOne) {
    DataTest::SimulatedDataDirectory disk;
    // The clock stands still for the whole test, so the start-of-use ticks can be compared exactly
    // and the days of use come out as exactly 0.0.
    Talvorn::Platform::ScopedClockOverride clock(
        std::make_shared<Talvorn::Platform::FixedClock>(DateTime(2024, 3, 5, 8, 30)));
    ScopedAppVersionOverride version("4.2");
    {
        // The harness lives in its own block because its end is what brings the pending saves to
        // the disk. The reads after the block depend on that.
        DataTest::StoreHarness app;
        // A failed boot ends the test here, since the static accessors below read the records that
        // the boot sets up.
        ASSERT_TRUE(app.Boot()) << app.context.errorMessage;
        EXPECT_TRUE(Database::isFirstBoot());
        EXPECT_TRUE(app.database().IsFirstBoot());
        EXPECT_EQ(Database::localData().appVersion, "4.2");
        EXPECT_FALSE(Database::localData().showUpgradeIcon);
        EXPECT_EQ(Database::localData().startUsingAppTicks, DateTime(2024, 3, 5, 8, 30).Ticks());
        EXPECT_DOUBLE_EQ(Database::GetTotalDaysFromUsingApp(), 0.0);
        // At this point the four files are only queued; nothing in the test has let the scheduler
        // write them yet.
        for (eSaveFile file : SaveData::kAllSaveFiles) {
            EXPECT_TRUE(app.saves().HasPendingSave(file)) << ToString(file);
        }
    }
    // One save raises the revision of a default record once, so 1 also shows that the first boot
    // did not save a record twice.
    EXPECT_EQ(ReadRecord<ApplicationSetting>(disk, "ApplicationSetting.json").revision(), 1);
    EXPECT_EQ(ReadRecord<LocalData>(disk, "LocalData.json").revision(), 1);
    EXPECT_EQ(ReadRecord<LocalCalendarData>(disk, "LocalCalendarData.json").revision(), 1);
    EXPECT_EQ(ReadRecord<TemporaryData>(disk, "TemporaryData.json").revision(), 1);

    // The next start loads them and is no first boot.
    DataTest::StoreHarness again;
    ASSERT_TRUE(again.Boot());
    EXPECT_FALSE(Database::isFirstBoot());
    // Loading leaves the revision alone, and with the version unchanged the second boot has no
    // reason to save the local data again.
    EXPECT_EQ(Database::localData().revision(), 1);
    // The calendar made by the first boot comes back from the file. A boot that added its default
    // calendar again would give 2.
    EXPECT_EQ(Database::localCalendarData().GetLocalCalendars().calendars.size(), 1u);
}

// The local data and the local calendars belong together: with both absent the boot is a first
// boot, with just one absent it is an error. Treating the second case as a first boot would put
// defaults beside a surviving file.
TEST(DatabaseBoot, RequiredFilesMissingOrUnreadableStopTheBoot) {
    const std::string valid = R"({"m_Revision":3})";
    struct Case {
        const char* what;
        const char* localData;         // nullptr: absent
        const char* localCalendarData; // nullptr: absent
        // Only the beginning is compared, because the rest of the message can carry the text of a
        // parse error.
        const char* errorPrefix;
    };
    // The first two rows expect the same message whichever file is absent. The last two have both
    // files, so the message names the one that failed. An empty text is not the same as nullptr
    // here: it creates a file with no content, which counts as present but unreadable.
    const Case cases[] = {
        {"only the local data", R"({"m_Revision":3})", nullptr, "必須データのいずれかが欠損しています。"},
        {"only the local calendars", nullptr, R"({"m_Revision":3})",
         "必須データのいずれかが欠損しています。"},
        {"local data unreadable", "{\"m_Revision\":", R"({"m_Revision":3})",
         "LocalData load failed. path=/data/LocalData.json, exception="},
        {"local calendars empty", R"({"m_Revision":3})", "",
         "LocalCalendarData load failed. path=/data/LocalCalendarData.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new disk, so a file planted for one row cannot make up for the one left
        // out in the next.
        DataTest::SimulatedDataDirectory disk;
        if (c.localData) {
            PutRecord(disk, "LocalData.json", c.localData);
        }
        if (c.localCalendarData) {
            PutRecord(disk, "LocalCalendarData.json", c.localCalendarData);
        }
        DataTest::StoreHarness app;
        EXPECT_FALSE(app.Boot());
        EXPECT_TRUE(app.context.errorMessage.starts_with(c.errorPrefix)) << app.context.errorMessage;
        EXPECT_FALSE(Database::IsLoaded());
        // Checked while the harness is still alive. A save queued here would replace the files
        // that made the boot stop.
        for (eSaveFile file : SaveData::kAllSaveFiles) {
            EXPECT_FALSE(app.saves().HasPendingSave(file)) << "a failed boot writes nothing";
        }
    }
}

// Unlike the required pair, these two files may be unreadable without stopping the boot: each is
// replaced by a default record, which is queued for saving at once.
TEST(DatabaseBoot, UnreadableSettingsAndTemporaryDataAreReplacedByDefaults) {
    DataTest::SimulatedDataDirectory disk;
    PutRecord(disk, "LocalData.json", R"({"m_Revision":4,"appVersion":"DefaultVersion"})");
    PutRecord(disk, "LocalCalendarData.json", R"({"m_Revision":9})");
    // The main settings file breaks off after a comma, the .tmp copy is empty and the .bak copy
    // holds an array instead of an object, so no copy can stand in for another.
    PutRecord(disk, "ApplicationSetting.json", "{\"m_Revision\":7,");
    PutRecord(disk, "ApplicationSetting.tmp", "");
    PutRecord(disk, "ApplicationSetting.bak", "[1]");
    PutRecord(disk, "TemporaryData.json", "not json");
    ScopedAppVersionOverride version("DefaultVersion"); // no version-up either
    {
        DataTest::StoreHarness app;
        ASSERT_TRUE(app.Boot()) << app.context.errorMessage;
        EXPECT_FALSE(Database::isFirstBoot());
        // Comparing the whole serialised record checks each written field against its default. The
        // expected revision is 1 although the damaged text says 7, so nothing is carried over from
        // it.
        EXPECT_EQ(Json::Serialize(Database::applicationSetting()), Json::Serialize([] {
                      ApplicationSetting defaults;
                      defaults.IncrementRevision(); // the save that wrote it back
                      return defaults;
                  }()));
        EXPECT_EQ(Database::temporaryData().revision(), 1);
        EXPECT_TRUE(app.saves().HasPendingSave(eSaveFile::ApplicationSetting));
        EXPECT_TRUE(app.saves().HasPendingSave(eSaveFile::TemporaryData));
        // Both required files loaded and the version is the same, so neither is queued and the
        // calendars keep their revision 9.
        EXPECT_FALSE(app.saves().HasPendingSave(eSaveFile::LocalData));
        EXPECT_FALSE(app.saves().HasPendingSave(eSaveFile::LocalCalendarData));
        EXPECT_EQ(Database::localCalendarData().revision(), 9);
    }
    // Once the harness has ended, the damaged main files have been replaced by ones that parse.
    EXPECT_EQ(ReadRecord<ApplicationSetting>(disk, "ApplicationSetting.json").revision(), 1);
    EXPECT_EQ(ReadRecord<TemporaryData>(disk, "TemporaryData.json").revision(), 1);
}

TEST(DatabaseBoot, VersionUpShowsTheUpgradeIconAndSavesTheLocalData) {
    struct Case {
        const char* stored;
        const char* running;
        bool versionUp;
    };
    // Only a running version above the stored one counts as a version-up. In the last row an older
    // app meets data from a newer one and leaves the stored 4.3 as it is.
    const Case cases[] = {
        {"4.1", "4.2", true},
        {"4.2", "4.2", false},
        {"4.3", "4.2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " -> " + c.running);
        DataTest::SimulatedDataDirectory disk;
        // The raw string ends with the opening quote of the version, so the first row gives
        // {"m_Revision":4,"appVersion":"4.1"}.
        PutRecord(disk, "LocalData.json",
                  std::string(R"({"m_Revision":4,"appVersion":")") + c.stored + "\"}");
        PutRecord(disk, "LocalCalendarData.json", R"({"m_Revision":2})");
        ScopedAppVersionOverride version(c.running);
        DataTest::StoreHarness app;
        ASSERT_TRUE(app.Boot());
        EXPECT_EQ(Database::localData().showUpgradeIcon, c.versionUp);
        EXPECT_EQ(Database::localData().appVersion, c.versionUp ? c.running : c.stored);
        EXPECT_EQ(app.saves().HasPendingSave(eSaveFile::LocalData), c.versionUp);
        // The revision goes up when the save is requested, before the file is written: 4 becomes 5
        // on a version-up and stays 4 otherwise.
        EXPECT_EQ(Database::localData().revision(), c.versionUp ? 5 : 4);
    }
}

TEST(DatabaseBoot, HandWrittenFilesLoadAndTheStoreAnswersTheEventContext) {
    DataTest::SimulatedDataDirectory disk;
    // The files name just a few fields; the rest are left out and the boot must still succeed. The
    // two lists of the linker run in parallel: the id at index 0 belongs to the data at index 0.
    PutRecord(
        disk, "LocalData.json",
        R"({"m_Revision":1,"appVersion":"4.2","offices":[{"name":"Harbour"}],)"
        R"("m_EventAdditionalDataLinker":{"m_EventIds":["abc"],"m_AdditionalDatas":[{"m_ColorId":10003,"m_IsShiftEvent":true}]}})");
    PutRecord(disk, "LocalCalendarData.json",
              R"({"m_Revision":1,"m_CalendarList":{"calendars":[{"_id":"local_000","_title":"Mine"}]}})");
    PutRecord(disk, "ApplicationSetting.json", R"({"m_Revision":1,"m_DisplayOrderOfEvents":3})");
    ScopedAppVersionOverride version("4.2");
    DataTest::StoreHarness app;
    ASSERT_TRUE(app.Boot());
    // The test installs no context of its own, so the answers below have to come from the records
    // just loaded.
    const auto context = EventContext::Current();
    EXPECT_TRUE(context->IsMarkedAsShift("abc"));
    EXPECT_FALSE(context->IsMarkedAsShift("abd"));
    EXPECT_TRUE(context->IsWorkplaceName("Harbour"));
    EXPECT_FALSE(context->IsWorkplaceName("Dock"));
    EXPECT_EQ(context->GetCalendarTitle("local_000"), "Mine");
    // An unknown id still gets a title, here that of the only local calendar.
    EXPECT_EQ(context->GetCalendarTitle("unknown"), "Mine");
    EXPECT_EQ(context->GetDisplayOrderOfEvents(), DisplayOrderOfEvents::SHIFT);
    // The event carries nothing but its id, so the colour has to be found through the linker's
    // entry for "abc".
    EventData shift;
    shift.SetId("abc");
    EXPECT_EQ(context->GetOwnColorId(shift), 10003);
}

// Two large files with damaged copies: the copies' warnings come in the order of loading one file after the
// other, a boot stopped by the local data says nothing of the calendars, and the loaded calendars answer
// as a walk over every event does.
TEST(DatabaseBoot, TheTwoLargeFilesReportInLoadingOrder) {
    LocalCalendarData calendars;
    std::vector<EventData> events;
    // Days stop at 28 so that each date exists in its month. For i = 62 the event lies on 7 March
    // 2022 from 9:00 to 12:00 in "local_000". The events of 2020 are the ones with i % 5 == 0, so
    // they all belong to "elsewhere".
    for (int i = 0; i < 6000; ++i) {
        EventData event;
        event.SetId("e" + std::to_string(i));
        event.SetTitle("event " + std::to_string(i));
        event.SetCalendarID(i % 5 == 0 ? "elsewhere" : "local_000");
        event.SetupDate(Period(2020 + i % 5, 1 + i % 12, 1 + i % 28, 9, 0, 10 + i % 3, 0));
        events.push_back(event);
    }
    calendars.SetEventList(EventList(events));
    calendars.SetRevision(5);
    const std::string calendarsText = Json::Serialize(calendars);
    // Below this size the test would not cover the case it is for. If the limit is raised past
    // what 6000 events produce, the test stops here and needs more events.
    ASSERT_GE(calendarsText.size(), SaveData::SafeJsonFileLoader::kParallelParseBytes);
    // Reduces the captured warnings to the names of the damaged copies, in the order they were
    // logged. Warnings about other paths are passed over.
    const auto warningsAbout = [](const Talvorn::Base::ScopedLogCapture& capture) {
        std::vector<std::string> files;
        for (const std::string& message : capture.Messages(Talvorn::Base::LogLevel::Warning)) {
            for (const char* file : {"LocalData.bak", "LocalCalendarData.tmp", "LocalCalendarData.bak"}) {
                if (message.find(std::string("path: /data/") + file) != std::string::npos) {
                    files.emplace_back(file);
                }
            }
        }
        return files;
    };
    ScopedAppVersionOverride version("4.2");
    {
        DataTest::SimulatedDataDirectory disk;
        // Both main files are whole and only their copies are damaged, so the boot succeeds and
        // still has something to warn about.
        PutRecord(disk, "LocalData.json", R"({"m_Revision":2,"appVersion":"4.2"})");
        PutRecord(disk, "LocalData.bak", "{");
        PutRecord(disk, "LocalCalendarData.json", calendarsText);
        PutRecord(disk, "LocalCalendarData.tmp", "{");
        PutRecord(disk, "LocalCalendarData.bak", calendarsText.substr(0, calendarsText.size() / 2));
        // The capture starts before the harness, so that warnings from the boot are in it.
        Talvorn::Base::ScopedLogCapture capture;
        DataTest::StoreHarness app;
        ASSERT_TRUE(app.Boot()) << app.context.errorMessage;
        // Comparing the full list fixes the order and also catches a warning that is missing or
        // given twice.
        EXPECT_EQ(warningsAbout(capture), (std::vector<std::string>{"LocalData.bak", "LocalCalendarData.tmp",
                                                                    "LocalCalendarData.bak"}));
        EXPECT_EQ(Database::localCalendarData().revision(), 5);
        ASSERT_EQ(Database::localCalendarData().eventList().size(), events.size());
        // The first range is one month, which holds 100 events (i = 2, 62, 122 and so on); the
        // second covers all five years. The serialised lists must match, so the order of the
        // events counts as well.
        for (const PeriodParam& range : {PeriodParam(2022, 3), PeriodParam(2020, 1, 1, 2024, 12, 31)}) {
            EXPECT_EQ(Json::Serialize(Database::GetEvents("local_000", range)),
                      Json::Serialize(Database::localCalendarData().GetLocalEventsWithoutIndex(
                          "local_000", range, false)));
        }
    }
    {
        DataTest::SimulatedDataDirectory disk;
        // The local data has no other copy to fall back on, while the calendars have a good main
        // file and a damaged .tmp. A warning about that .tmp would show that the calendars were
        // reported despite the stopped boot.
        PutRecord(disk, "LocalData.json", "{");
        PutRecord(disk, "LocalCalendarData.json", calendarsText);
        PutRecord(disk, "LocalCalendarData.tmp", "{");
        Talvorn::Base::ScopedLogCapture capture;
        DataTest::StoreHarness app;
        EXPECT_FALSE(app.Boot());
        EXPECT_TRUE(app.context.errorMessage.starts_with("LocalData load failed."))
            << app.context.errorMessage;
        EXPECT_TRUE(warningsAbout(capture).empty()) << "nothing said of the local calendars";
    }
}

} // namespace
} // namespace Marrowgate::Data
