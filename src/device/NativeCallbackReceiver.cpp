/*
 * Carries plugin messages onto the main thread and turns each into a call on the calendar manager,
 * the database or the dialogs. SendNativeMessage queues the message; the queued task finds the
 * receiver by name and passes it to OnMessage, which compares the method name with the plugin
 * interfaces' constants and picks a handler. A picked document makes a second trip through the
 * dispatcher before its restore begins. When a pick ends with no restore queued, its handler opens
 * the backup gate instead.
 */
#include "device/NativeCallbackReceiver.h"

#include "base/Log.h"
#include "boot/MainThreadDispatcher.h"
#include "data/Database.h"
#include "data/dialog/DialogWrapper.h"
#include "device/DeviceCalendarManager.h"
#include "engine/Runtime.h"
#include "platform/plugin/IGoogleCalendar.h"
#include "platform/plugin/IGoogleDriveManager.h"

#include <utility>

namespace Marrowgate::Platform {

using Marrowgate::Data::Database;
using Marrowgate::Data::DeviceCalendarManager;
namespace Log = Talvorn::Base::Log;
using Talvorn::Platform::IGoogleCalendar;
using Talvorn::Platform::IGoogleDriveManager;

namespace {

// Without a live database there is no switch to set, and the call does nothing.
void OpenBackupGate() {
    if (Database* database = Database::Instance()) {
        database->SetEnableSaveBackup(true);
    }
}

} // namespace

void NativeCallbackReceiver::OnMessage(std::string_view methodName, const std::string& text) {
    if (methodName == IGoogleCalendar::CallbackRequestEntityComplete) {
        EK_Callback_RequestEntityComplete(text);
    } else if (methodName == IGoogleCalendar::CallbackEventStoreChanged) {
        EK_Callback_EventStoreChanged(text);
    } else if (methodName == IGoogleDriveManager::CallbackMakeBackupNowSuccess) {
        CD_Callback_MakeBackupNowSuccess(text);
    } else if (methodName == IGoogleDriveManager::CallbackMakeBackupNowFailed) {
        CD_Callback_MakeBackupNowFailed(text);
    } else if (methodName == IGoogleDriveManager::CallbackPickDocumentSuccess) {
        CD_Callback_PickDocumentSuccess(text);
    } else if (methodName == IGoogleDriveManager::CallbackPickDocumentFailed) {
        CD_Callback_PickDocumentFailed(text);
    } else {
        Log::Warning("[NativeCallbackReceiver.OnMessage] unknown message: " + std::string(methodName));
    }
}

bool NativeCallbackReceiver::SendNativeMessage(std::string_view methodName, std::string_view text) {
    // The task runs after the caller has returned, when the memory behind the two views may be
    // gone, so it owns strings of its own.
    return Boot::MainThreadDispatcher::TryEnqueue([methodName = std::string(methodName),
                                                   text = std::string(text)] {
        // The lookup happens when the task runs, not when it is queued, so after a screen change
        // the message goes to the object that has the name by then. The dynamic_cast turns an
        // object of another class with that name into null.
        Talvorn::Engine::Runtime* runtime = Talvorn::Engine::Runtime::Current();
        auto* receiver = runtime != nullptr
                             ? dynamic_cast<NativeCallbackReceiver*>(runtime->FindObjectByName(ObjectName))
                             : nullptr;
        if (receiver == nullptr) {
            Log::Warning("[NativeCallbackReceiver.SendNativeMessage] no receiver; message lost: " +
                         methodName);
            return;
        }
        receiver->OnMessage(methodName, text);
    });
}

void NativeCallbackReceiver::EK_Callback_RequestEntityComplete(const std::string& text) {
    if (DeviceCalendarManager* manager = DeviceCalendarManager::Instance()) {
        manager->OnRequestEntityComplete(text);
    }
}

void NativeCallbackReceiver::EK_Callback_EventStoreChanged(const std::string&) {
    if (DeviceCalendarManager* manager = DeviceCalendarManager::Instance()) {
        manager->OnChangedEventStore();
    }
}

void NativeCallbackReceiver::CD_Callback_MakeBackupNowSuccess(const std::string&) {
    Dialog::DialogWrapper::Current()->ShowMakeBackupSuccess();
}

void NativeCallbackReceiver::CD_Callback_MakeBackupNowFailed(const std::string&) {
    Dialog::DialogWrapper::Current()->ShowMakeBackupFailed();
}

void NativeCallbackReceiver::CD_Callback_PickDocumentSuccess(const std::string& backupJson) {
    if (backupJson.empty()) {
        OpenBackupGate();
        return;
    }
    // Outside the message delivery: the restore asks the user and may replace every record.
    const bool queued = Boot::MainThreadDispatcher::TryEnqueue([backupJson] {
        if (Database* database = Database::Instance()) {
            database->RestoreWithBackup(backupJson);
        }
    });
    // A refused task never runs, so the gate is opened here as for an empty pick. Once the task is
    // queued, this handler leaves the gate alone.
    if (!queued) {
        Log::Error(
            "[NativeCallbackReceiver.CD_Callback_PickDocumentSuccess] no dispatcher; restore not started");
        OpenBackupGate();
    }
}

void NativeCallbackReceiver::CD_Callback_PickDocumentFailed(const std::string& error) {
    Log::Error("CD_Callback_Error: " + error);
    OpenBackupGate();
}

} // namespace Marrowgate::Platform
