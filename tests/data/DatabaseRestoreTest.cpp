// Backup document, restore flow and the background hook of the store.

#include "DataTestSupport.h"
#include "StoreHarness.h"
#include "base/Log.h"
#include "data/AppVersion.h"
#include "data/BackupOnCloud.h"
#include "data/BinaryDateTime.h"
#include "testing/FakePluginFactory.h"

#include "json/Json.h"
#include <gtest/gtest.h>

namespace Marrowgate::Data {
namespace {

using Dialog::eDialogButton;
using SaveData::eSaveFile;
using Talvorn::Platform::DateTime;

// Members are built from top to bottom and destroyed in reverse, before and after the test body.
// The disk and the overrides are therefore in place before a test creates its harness and stay
// until that harness is gone.
struct RestoreFixture : testing::Test {
    DataTest::SimulatedDataDirectory disk;
    DataTest::ScopedDialogs dialogs;
    // Kept as a shared pointer so that tests can set answers and read calls after it is installed.
    // It must stay declared before pluginScope, which is built from it.
    std::shared_ptr<Talvorn::Platform::FakePluginFactory> plugins =
        std::make_shared<Talvorn::Platform::FakePluginFactory>();
    Talvorn::Platform::ScopedPluginFactoryOverride pluginScope{plugins};
    // The fixed time is what a document made here carries as its creation date, shown as 09:07 in
    // the restore question.
    Talvorn::Platform::ScopedClockOverride clock{
        std::make_shared<Talvorn::Platform::FixedClock>(DateTime(2024, 3, 5, 9, 7), 9 * 60)};
    ScopedAppVersionOverride version{"4.2"};

    // The data another device backed up: a shift, an office, an event, holidays shown from the device
    // calendar, and low revisions.
    std::string MakeDocument() {
        ApplicationSetting settings;
        // Both flags rely on calendar access. The restore keeps them or switches them off
        // depending on the permission, and the tests below check both outcomes.
        settings.SetDisplayHolidays(true);
        settings.SetUseDeviceCalendar(true);
        settings.SetStartWeekday(1);
        // The revisions 3, 2 and 4 are the numbers the restore tests count from; changing them
        // means changing the expected values there.
        settings.SetRevision(3);
        LocalData local;
        local.offices.emplace_back("Harbour");
        local.appVersion = "4.2";
        local.SetRevision(2);
        LocalCalendarData calendars;
        EventData event;
        event.SetId("0123456789ab");
        event.SetTitle("Backed up");
        event.SetCalendarID("local_000");
        event.SetupDate(Period(2024, 3, 1, 9, 0, 17, 0));
        calendars.AddNewEvent(event);
        calendars.SetRevision(4);
        // The document takes three of the four records. Temporary data is not part of it, which is
        // why a restore has to leave that record alone.
        return BackupOnCloud(settings, local, calendars).ToJson();
    }

    // A first boot whose records then gain many revisions, so that the files on disk outrank the document.
    void MakeLocalDataWithHighRevisions(DataTest::StoreHarness& app) {
        // An ASSERT in a helper only leaves the helper, not the test that called it, so the caller
        // checks the outcome itself.
        ASSERT_TRUE(app.Boot());
        // A value that differs from the default, so that kept temporary data can be told from a
        // record that was reset.
        Database::temporaryData().interstitialOnCalculateSalary().m_Count = 7;
        // Each round is flushed before the next, so the raised revisions really reach the files
        // instead of being merged into one write.
        for (int i = 0; i < 30; ++i) {
            Database::SaveAll();
            app.saves().FlushPendingSaves();
        }
    }
};

TEST_F(RestoreFixture, BackupDocumentIsIndentedInKeyOrderAndReadsBack) {
    const std::string json = MakeDocument();
    EXPECT_NE(json.find('\n'), std::string::npos);
    // Zero works as the start because the opening brace comes before the first key, so its
    // position is above 0.
    std::size_t last = 0;
    // Each key must be found after the one before it, which checks the order and the presence of
    // all five parts in one pass.
    for (const char* key : {"\"m_Version\"", "\"m_CreationDate\"", "\"m_ApplicationSetting\"",
                            "\"m_LocalData\"", "\"m_LocalCalendarData\""}) {
        const std::size_t at = json.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GT(at, last) << key;
        last = at;
    }
    const std::optional<BackupOnCloud> parsed = BackupOnCloud::Parse(json);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->version(), "4.2");
    EXPECT_LT(parsed->creationDateBinary(), 0);
    // The date part is the text source's answer; the time follows it with two digits for hour and
    // minute.
    EXPECT_EQ(parsed->creationDate(), "yyyyMMMd:2024/3/5 09:07");
    EXPECT_EQ(parsed->localData().offices.at(0).name, "Harbour");
    EXPECT_EQ(parsed->ToJson(), json) << "read and written again, the text is the same";
}

TEST_F(RestoreFixture, NotABackupShowsRestoreFailedAndChangesNothing) {
    DataTest::StoreHarness app;
    ASSERT_TRUE(app.Boot());
    // A first boot leaves all four files pending. They are written out now so that a pending save
    // found later can only come from the restore.
    app.saves().FlushPendingSaves();
    const std::string before = app.database().CreateAllDataJson();
    // The texts go from no JSON at all, through JSON of the wrong kind and objects with a record
    // missing or of the wrong type, to a real document cut off after 200 characters.
    const std::string cases[] = {
        "",
        "garbage",
        "null",
        "[1,2]",
        "{}",
        R"({"m_Version":"4.2","m_CreationDate":-1})",
        R"({"m_ApplicationSetting":{},"m_LocalData":5,"m_LocalCalendarData":{}})",
        R"({"m_ApplicationSetting":{},"m_LocalData":{}})",
        MakeDocument().substr(0, 200),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        // The gate is closed by hand so that its reopening can be seen: it has to stay closed
        // while the message is shown and open when the button is pressed.
        app.database().SetEnableSaveBackup(false);
        app.database().RestoreWithBackup(text);
        const Dialog::ShownDialog* shown = dialogs.dialogs->TopOpen();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->titleKey, "RESTORE_WITH_BACKUP");
        EXPECT_EQ(shown->message, "Restore failed");
        EXPECT_EQ(shown->buttonNum, 1);
        EXPECT_FALSE(app.database().enableSaveBackup());
        EXPECT_TRUE(dialogs.dialogs->PressTop(eDialogButton::Positive));
        EXPECT_TRUE(app.database().enableSaveBackup());
        // This text covers all four records with their revisions, so even a save without a change
        // of content would show.
        EXPECT_EQ(app.database().CreateAllDataJson(), before);
        for (eSaveFile file : SaveData::kAllSaveFiles) {
            EXPECT_FALSE(app.saves().HasPendingSave(file));
        }
    }
}

TEST_F(RestoreFixture, CancelKeepsTheDataAndReopensTheGate) {
    DataTest::StoreHarness app;
    ASSERT_TRUE(app.Boot());
    app.saves().FlushPendingSaves();
    const std::string before = app.database().CreateAllDataJson();
    app.database().RestoreWithBackup(MakeDocument());
    const Dialog::ShownDialog* question = dialogs.dialogs->TopOpen();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->message, "Restore the backup of yyyyMMMd:2024/3/5 09:07?");
    // Accepting replaces the data on this device, so the button is marked as destructive.
    EXPECT_TRUE(question->positive->destructive);
    EXPECT_EQ(question->negative->title, "<CANCEL>");
    EXPECT_TRUE(dialogs.dialogs->PressTop(eDialogButton::Negative));
    // A booted store starts with the gate closed, as the background test below shows, so an open
    // gate here is the work of the restore flow.
    EXPECT_TRUE(app.database().enableSaveBackup());
    EXPECT_EQ(app.database().CreateAllDataJson(), before);
    EXPECT_EQ(dialogs.dialogs->OpenCount(), 0u);
}

TEST_F(RestoreFixture, RestoredDataIsWhatLoadsAfterTheRestartEvenOverHigherLocalRevisions) {
    std::string temporaryBefore;
    {
        DataTest::StoreHarness app;
        MakeLocalDataWithHighRevisions(app);
        // The test needs local revisions above the document's 4; otherwise the restored records
        // would come out on top without any help.
        ASSERT_GT(Database::localCalendarData().revision(), 4);
        temporaryBefore = Json::Serialize(Database::temporaryData());

        app.database().RestoreWithBackup(MakeDocument());
        ASSERT_TRUE(dialogs.dialogs->PressTop(eDialogButton::Positive));
        // No calendar access on this device: the restored settings stop relying on it.
        EXPECT_FALSE(Database::applicationSetting().displayHolidays());
        EXPECT_FALSE(Database::applicationSetting().useDeviceCalendar());
        EXPECT_EQ(Database::applicationSetting().startWeekday(), 1);
        // The serialised record starts with its revision, so cutting at the first comma drops that
        // field and compares the rest.
        EXPECT_EQ(Json::Serialize(Database::temporaryData()).substr(temporaryBefore.find(',')),
                  temporaryBefore.substr(temporaryBefore.find(',')))
            << "only its revision moves with the save";
        // Accepting the question opens a second dialog, so the top one has to be fetched again.
        const Dialog::ShownDialog* reboot = dialogs.dialogs->TopOpen();
        ASSERT_NE(reboot, nullptr);
        EXPECT_EQ(reboot->message, "<PLEASE_REBOOT>");
        EXPECT_EQ(reboot->positive->title, "<QUIT_APP>");
        ASSERT_TRUE(dialogs.dialogs->PressTop(eDialogButton::Positive));
        EXPECT_TRUE(app.runtime.IsQuitting());
    }
    // A new harness on the same disk plays the restart. The first one has ended with its block, so
    // what loads here comes from the files.
    DataTest::StoreHarness restarted;
    ASSERT_TRUE(restarted.Boot());
    // These are the document's values, although its revisions were below those on disk. A restore
    // that saved them with their own low numbers could lose to the older local copies at this
    // start.
    EXPECT_EQ(Database::localData().offices.size(), 1u);
    EXPECT_EQ(Database::applicationSetting().startWeekday(), 1);
    EXPECT_FALSE(Database::applicationSetting().displayHolidays());
    ASSERT_EQ(Database::localCalendarData().eventList().size(), 1u);
    EXPECT_EQ(Database::localCalendarData().eventList().ToList()[0].title(), "Backed up");
    const std::string temporaryAfter = Json::Serialize(Database::temporaryData());
    EXPECT_EQ(temporaryAfter.substr(temporaryAfter.find(',')),
              temporaryBefore.substr(temporaryBefore.find(',')));
}

TEST_F(RestoreFixture, RestoreKeepsItsRevisionWhenItIsAlreadyTheHighestAndHolidaysWithAccess) {
    // With this answer the device counts as having calendar access. The test before sets no answer
    // and loses both flags.
    plugins->SetAnswer("GetPermissionStatus", 1);
    {
        DataTest::StoreHarness app; // first boot: revision 1 everywhere
        ASSERT_TRUE(app.Boot());
        app.saves().FlushPendingSaves();
        app.database().RestoreWithBackup(MakeDocument());
        ASSERT_TRUE(dialogs.dialogs->PressTop(eDialogButton::Positive));
        EXPECT_TRUE(Database::applicationSetting().displayHolidays());
        EXPECT_TRUE(Database::applicationSetting().useDeviceCalendar());
        // The local records stand at 1, below the document's, so the restored ones only go up by
        // the one save: 3 to 4, 2 to 3 and 4 to 5.
        EXPECT_EQ(Database::applicationSetting().revision(), 4);
        EXPECT_EQ(Database::localData().revision(), 3);
        EXPECT_EQ(Database::localCalendarData().revision(), 5);
    }
    DataTest::StoreHarness restarted;
    ASSERT_TRUE(restarted.Boot());
    EXPECT_TRUE(Database::applicationSetting().displayHolidays());
}

TEST_F(RestoreFixture, MakeBackupNowHandsTheDocumentToTheCloudDrive) {
    DataTest::StoreHarness app;
    ASSERT_TRUE(app.Boot());
    // The office is added in memory and not saved, so finding it in the document shows that the
    // backup is made from the live records, not from the files.
    Database::localData().offices.emplace_back("Harbour");
    ASSERT_TRUE(app.database().MakeBackupNow());
    const auto calls = plugins->CallsOf("MakeBackupNow");
    ASSERT_EQ(calls.size(), 1u);
    // The document is the second argument of the plugin call. The reference stays valid because
    // the list of calls is a local that lasts to the end of the test.
    const std::string& json = std::get<std::string>(calls[0].args.at(1));
    const auto document = BackupOnCloud::Parse(json);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->localData().offices.at(0).name, "Harbour");
    EXPECT_EQ(document->creationDateTime(), DateTime(2024, 3, 5, 9, 7));
}

TEST_F(RestoreFixture, MakeBackupNowBeforeTheRecordsExistDoesNothing) {
    DataTest::StoreHarness app; // not booted
    // Without a boot there are no records to put into a document, so the call returns false and
    // the plugin is not reached.
    EXPECT_FALSE(app.database().MakeBackupNow());
    EXPECT_EQ(plugins->CallCount("MakeBackupNow"), 0u);
}

TEST_F(RestoreFixture, GoingToTheBackgroundLogsTheGateAndWritesTheWidgetDataOnlyWhenOpen) {
    int written = 0;
    // The writer is a static hook of the store and holds a reference to the local counter, so it
    // has to be taken out again before the test returns.
    Database::SetSharedDataWriter(
        [&](const ApplicationSetting&, const LocalData&, const LocalCalendarData&) { ++written; });
    DataTest::StoreHarness app;
    ASSERT_TRUE(app.Boot());
    {
        // The block ends this capture before the second pause, which gets its own, so neither
        // check can be met by the other's log lines.
        Talvorn::Base::ScopedLogCapture capture;
        app.runtime.SetPaused(true);
        EXPECT_TRUE(capture.Contains(Talvorn::Base::LogLevel::Info, "[SaveBackupToCloud] enable:False"));
        EXPECT_EQ(written, 0);
        // The app has to come back first, so that the next pause is a new move to the background.
        app.runtime.SetPaused(false);
    }
    app.database().SetEnableSaveBackup(true);
    Talvorn::Base::ScopedLogCapture capture;
    app.runtime.SetPaused(true);
    EXPECT_TRUE(capture.Contains(Talvorn::Base::LogLevel::Info, "[SaveBackupToCloud] enable:True"));
    EXPECT_EQ(written, 1);
    Database::SetSharedDataWriter(nullptr);
}

TEST_F(RestoreFixture, AllDataTextAndTheEventFacade) {
    DataTest::StoreHarness app;
    ASSERT_TRUE(app.Boot());
    app.saves().FlushPendingSaves();
    EventData event;
    event.SetCalendarID("local_000");
    event.SetTitle("Dentist");
    event.SetupDate(Period(2024, 3, 6, 9, 0, 10, 0));
    // The event has no id of its own; the store makes one of twelve lower-case hex digits and
    // returns it.
    const std::string id = Database::SaveNewEvent(event);
    EXPECT_EQ(id.size(), 12u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_TRUE(app.saves().HasPendingSave(eSaveFile::LocalCalendarData));
    // Both ends of the range are the same day and the event on it is found, so the last day
    // belongs to the range.
    EXPECT_EQ(Database::GetEvents("local_000", PeriodParam(2024, 3, 6, 2024, 3, 6)).size(), 1u);
    EXPECT_TRUE(Database::HasDisplayEvent("local_000", DateTime(2024, 3, 6)));
    EXPECT_FALSE(Database::HasDisplayEvent("local_000", DateTime(2024, 3, 7)));

    const std::string all = app.database().CreateAllDataJson();
    // The order is fixed: settings, local data, local calendars, temporary data, each indented and
    // followed by a line break, the last one too.
    const std::string expected = Json::Serialize(Database::applicationSetting(), Json::Style::Indented) +
                                 "\n" + Json::Serialize(Database::localData(), Json::Style::Indented) + "\n" +
                                 Json::Serialize(Database::localCalendarData(), Json::Style::Indented) +
                                 "\n" + Json::Serialize(Database::temporaryData(), Json::Style::Indented) +
                                 "\n";
    EXPECT_EQ(all, expected);
    // The event's save is still pending, so the text has to come from memory.
    EXPECT_NE(all.find("Dentist"), std::string::npos);
}

} // namespace
} // namespace Marrowgate::Data
