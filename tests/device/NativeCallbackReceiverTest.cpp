/*
 * Checks how text messages from native code become actions in the app: answers to a pending access
 * request, event store changes, and the results of backups and the document picker; a last test
 * covers the label naming the calendar service. Messages enter by two routes. SendNativeMessage
 * can be called from another thread and delivers during a later tick, while OnMessage hands the
 * message straight to the receiver, though a picked document still waits one frame. The effects
 * are read from the dialog list, the captured log and the store's backup gate.
 */
#include "device/NativeCallbackReceiver.h"

#include "DeviceHarness.h"
#include "base/Log.h"
#include "device/DeviceCalendarLocalizer.h"
#include "platform/TextSource.h"

#include <functional>
#include <gtest/gtest.h>
#include <string_view>
#include <thread>

using namespace DeviceTest;
using Marrowgate::Data::DeviceCalendarLocalizer;
using Marrowgate::Platform::NativeCallbackReceiver;
using Talvorn::Base::LogLevel;
using Talvorn::Base::ScopedLogCapture;

namespace {

// The month screen's part: the receiver under its fixed name.
NativeCallbackReceiver& CreateReceiver(DeviceHarness& app) {
    return app.services().AddChild<NativeCallbackReceiver>(std::string(NativeCallbackReceiver::ObjectName));
}

// Returns title keys, not translated text, in the order the dialog list holds them, so a test can
// check the sequence as well.
std::vector<std::string> DialogTitles(const DeviceHarness& app) {
    std::vector<std::string> titles;
    for (const auto& dialog : app.dialogs.dialogs->Dialogs()) {
        titles.push_back(dialog.titleKey);
    }
    return titles;
}

} // namespace

TEST(NativeCallbackReceiverTest, AMessageBeforeTheReceiverExistsIsLost) {
    DeviceHarness app;
    DeviceCalendarManager& manager = app.Start(false, false);
    // The bridge is created while the status is 1 and the status drops to 0 before the request.
    // The request then stays pending until a message answers it.
    app.device.status = 0;
    std::vector<bool> answers;
    manager.StartRequestEntity([&](bool granted) { answers.push_back(granted); });

    ScopedLogCapture capture;
    // The true result does not prove delivery: no receiver exists yet, and the loss shows only in
    // the warning.
    EXPECT_TRUE(NativeCallbackReceiver::SendNativeMessage("EK_Callback_RequestEntityComplete", "granted"));
    app.Tick(2);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "[NativeCallbackReceiver.SendNativeMessage] no receiver; "
                                                    "message lost: EK_Callback_RequestEntityComplete"));

    // Once the receiver is there, the next answer reaches the still pending action.
    CreateReceiver(app);
    NativeCallbackReceiver::SendNativeMessage("EK_Callback_RequestEntityComplete", "granted");
    app.Tick(2);
    // One single entry also proves that the lost message was not delivered late and that the
    // action ran once.
    EXPECT_EQ(answers, std::vector<bool>{true});
}

// The text must match exactly: other capitals, a trailing space or an empty text all count as a
// refusal.
TEST(NativeCallbackReceiverTest, OnlyGrantedGrantsAccess) {
    DeviceHarness app;
    DeviceCalendarManager& manager = app.Start(false, false);
    NativeCallbackReceiver& receiver = CreateReceiver(app);
    app.device.status = 0;
    const struct {
        const char* text;
        bool granted;
    } cases[] = {{"granted", true}, {"denied", false}, {"", false}, {"GRANTED", false}, {"granted ", false}};
    for (const auto& c : cases) {
        // An optional tells an action that never ran from one that ran with false. Each answer
        // uses up the pending action, so every case starts a new request.
        std::optional<bool> answer;
        manager.StartRequestEntity([&](bool granted) { answer = granted; });
        receiver.OnMessage("EK_Callback_RequestEntityComplete", c.text);
        ASSERT_TRUE(answer.has_value()) << c.text;
        EXPECT_EQ(*answer, c.granted) << c.text;
        EXPECT_FALSE(manager.HasPendingRequestEntity());
    }
}

TEST(NativeCallbackReceiverTest, MessagesFromAnotherThreadArriveInOrderOnTheMainThread) {
    DeviceHarness app;
    CreateReceiver(app);
    const std::thread::id mainThread = std::this_thread::get_id();
    // Handed over as the plugin's callback, the way the desktop calendar store takes it.
    const std::function<void(std::string_view, std::string_view)> callback =
        &NativeCallbackReceiver::SendNativeMessage;
    std::thread plugin([&callback] {
        std::string method = "CD_Callback_MakeBackupNowFailed";
        callback(method, "");
        // The text is passed as a view, so it must be copied before the call returns. These 27
        // characters fit where the 31 of the method name stood; a kept view would read the changed
        // text, and the first dialog would be missing.
        method = "overwritten before delivery";
        callback("CD_Callback_MakeBackupNowSuccess", "");
    });
    // Joining first means both messages have been sent before the next frame, yet no dialog
    // exists, because nothing is delivered until the main thread ticks.
    plugin.join();
    EXPECT_TRUE(app.dialogs.dialogs->Dialogs().empty());
    app.Tick();
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    EXPECT_EQ(DialogTitles(app), (std::vector<std::string>{"MAKE_BACKUP_FAILED", "MAKE_BACKUP_SUCCESS"}));
}

TEST(NativeCallbackReceiverTest, EventStoreChangeReloadsCalendarsDropsTheCacheAndTellsTheMonthScreen) {
    DeviceHarness app;
    app.device.Add(MakeEvent("meeting", "dev-work", 2024, 5, 6));
    DeviceCalendarManager& manager = app.Start(true, false);
    NativeCallbackReceiver& receiver = CreateReceiver(app);
    int told = 0;
    manager.SetOnChangedEventStore([&] { ++told; });
    manager.GetEvents(PeriodParam(2024, 5));
    // Without a filled cache, the later check that it is empty would pass even if the message
    // cleared nothing.
    ASSERT_FALSE(manager.eventsCache().caches().empty());

    // Only the device knows this calendar so far; the bridge can accept its id only after reading
    // the list again.
    app.device.calendars.push_back(CalendarData("dev-new", "New", true, false, CalendarColor(0, 1, 0)));
    receiver.OnMessage("EK_Callback_EventStoreChanged", "");
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(manager.eventsCache().caches().empty());
    EXPECT_TRUE(manager.CheckValidCalendarID("dev-new"));
}

TEST(NativeCallbackReceiverTest, PickedBackupIsRestoredOneFrameLater) {
    DeviceHarness app;
    NativeCallbackReceiver& receiver = CreateReceiver(app);
    Database& store = *Database::Instance();
    const std::optional<std::string> backup = store.CreateBackupJson();
    ASSERT_TRUE(backup.has_value());

    // The message carries the backup's JSON text itself, not a path to it.
    receiver.OnMessage("CD_Callback_PickDocumentSuccess", *backup);
    EXPECT_TRUE(app.dialogs.dialogs->Dialogs().empty()); // not during the delivery
    app.Tick();
    EXPECT_EQ(DialogTitles(app), std::vector<std::string>{"RESTORE_WITH_BACKUP"});
    ASSERT_NE(app.dialogs.dialogs->TopOpen(), nullptr);
    EXPECT_TRUE(app.dialogs.dialogs->TopOpen()->negative.has_value()); // the question, not the failure

    // Not a backup: the restore flow shows its failure and opens the gate when it is dismissed.
    store.SetEnableSaveBackup(false);
    receiver.OnMessage("CD_Callback_PickDocumentSuccess", "{\"not\": \"a backup\"}");
    app.Tick();
    // The first question was never answered and is still listed, so the failure is the second
    // dialog and lies on top.
    ASSERT_EQ(app.dialogs.dialogs->Dialogs().size(), 2U);
    EXPECT_FALSE(app.dialogs.dialogs->TopOpen()->negative.has_value());
    app.dialogs.dialogs->PressTop(Marrowgate::Dialog::eDialogButton::Positive);
    EXPECT_TRUE(store.enableSaveBackup());
}

TEST(NativeCallbackReceiverTest, PickerWithoutDocumentOrWithErrorOpensTheBackupGate) {
    DeviceHarness app;
    NativeCallbackReceiver& receiver = CreateReceiver(app);
    Database& store = *Database::Instance();

    store.SetEnableSaveBackup(false);
    // Success with empty text stands for a picker closed without a choice: the gate opens and no
    // restore begins. The two frames give a deferred restore dialog time to appear, so the empty
    // list means something.
    receiver.OnMessage("CD_Callback_PickDocumentSuccess", "");
    app.Tick(2);
    EXPECT_TRUE(store.enableSaveBackup());
    EXPECT_TRUE(app.dialogs.dialogs->Dialogs().empty());

    store.SetEnableSaveBackup(false);
    ScopedLogCapture capture;
    // Here the gate opens within the call, without a frame. The error text goes to the log as
    // exactly one entry and is not shown to the user.
    receiver.OnMessage("CD_Callback_PickDocumentFailed", "picker crashed");
    EXPECT_TRUE(store.enableSaveBackup());
    EXPECT_EQ(capture.Messages(LogLevel::Error),
              std::vector<std::string>{"CD_Callback_Error: picker crashed"});
    EXPECT_TRUE(app.dialogs.dialogs->Dialogs().empty());
}

TEST(NativeCallbackReceiverTest, UnknownMessagesAreLoggedAndIgnored) {
    DeviceHarness app;
    NativeCallbackReceiver& receiver = CreateReceiver(app);
    ScopedLogCapture capture;
    receiver.OnMessage("EK_Callback_Unheard", "x");
    // The warning names the method but leaves out its text, here "x".
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "[NativeCallbackReceiver.OnMessage] unknown message: EK_Callback_Unheard"));
    EXPECT_TRUE(app.dialogs.dialogs->Dialogs().empty());
}

namespace {

// Answers one key with a template that holds the placeholder twice and everything else with
// "null", so a lookup of a wrong key would show in the label.
class UseCalendarText final : public Talvorn::Platform::ITextSource {
public:
    std::string GetLocalizedString(std::string_view key) const override {
        return key == "USE_DEVICE_CALENDAR" ? "Use {0} Calendar ({0})" : "null";
    }
    std::string GetDateString(int, int, int, std::string_view) const override { return "null"; }
    std::string GetLocalizedDayOfWeekString(int, bool) const override { return "null"; }
    std::string GetLocalizedMonthSymbol(int) const override { return "null"; }
};

} // namespace

TEST(DeviceCalendarLocalizerTest, ShowsTheSecondIconAndTheServiceNameInItsText) {
    DeviceHarness app;
    Talvorn::Platform::ScopedTextSourceOverride texts(std::make_shared<UseCalendarText>());
    auto& row = app.services().AddChild<Talvorn::Engine::ScreenObject>("Row");
    std::vector<Talvorn::Engine::ScreenObject*> icons;
    for (const char* name : {"Icon0", "Icon1", "Icon2"}) {
        icons.push_back(&row.AddChild<Talvorn::Engine::ScreenObject>(name));
    }
    // The row is hidden while the label gets its icons and text target, because the label fills
    // itself in when it is shown and needs both by then.
    row.SetActive(false);
    auto& localizer = row.AddChild<DeviceCalendarLocalizer>("Label");
    std::string label;
    for (auto* icon : icons) {
        localizer.icons.push_back(Talvorn::Engine::Ref<Talvorn::Engine::ScreenObject>::From(icon));
    }
    localizer.textTarget = [&](const std::string& text) { label = text; };

    row.SetActive(true); // shown
    // Both placeholders receive the service name, not just the first.
    EXPECT_EQ(label, "Use Google Calendar (Google)");
    EXPECT_EQ(localizer.text(), label);
    EXPECT_FALSE(icons[0]->ActiveSelf());
    EXPECT_TRUE(icons[1]->ActiveSelf());
    EXPECT_FALSE(icons[2]->ActiveSelf());
}
