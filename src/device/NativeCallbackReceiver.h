#pragma once

// The screen object that native plugin callbacks are addressed to, by the name "NativeCallbackReceiver".
// Each message has a method name and one text; OnMessage turns it into a call on the right service:
//
//   EK_Callback_RequestEntityComplete   the pending calendar access request gets true for "granted"
//   EK_Callback_EventStoreChanged       the device calendar bridge reloads its calendars and tells the
//                                       month screen
//   CD_Callback_MakeBackupNowSuccess    dialog "MAKE_BACKUP_SUCCESS"
//   CD_Callback_MakeBackupNowFailed     dialog "MAKE_BACKUP_FAILED"
//   CD_Callback_PickDocumentSuccess     the picked backup's JSON: restored one frame later through the
//                                       main-thread dispatcher; empty (nothing picked) opens the backup gate
//   CD_Callback_PickDocumentFailed      logs "CD_Callback_Error: <text>" and opens the backup gate
//
// The month screen creates the object at the end of its start-up. Plugin code delivers with
// SendNativeMessage, from any thread: the message is queued on the main-thread dispatcher and, during the
// next frame, given to the live object of that name. A message delivered while no such object exists is
// lost, as on the phone (logged as a warning).

#include "engine/ScreenObjectBase.h"

#include <string>
#include <string_view>

namespace Marrowgate::Platform {

class NativeCallbackReceiver : public Talvorn::Engine::ScreenObjectBase {
public:
    static constexpr std::string_view ObjectName = "NativeCallbackReceiver";

    // Main thread. An unknown method is logged as a warning and ignored.
    void OnMessage(std::string_view methodName, const std::string& text);

    // Any thread; both texts are copied before it returns. False when there is no dispatcher to queue on
    // (the message is then dropped). Its shape fits the desktop plugin's callback, so the app can hand it
    // over as it is:
    //     VdirCalendarStore store(root, &NativeCallbackReceiver::SendNativeMessage);
    static bool SendNativeMessage(std::string_view methodName, std::string_view text);

    void EK_Callback_RequestEntityComplete(const std::string& text);
    void EK_Callback_EventStoreChanged(const std::string& text);
    void CD_Callback_MakeBackupNowSuccess(const std::string& text);
    void CD_Callback_MakeBackupNowFailed(const std::string& text);
    void CD_Callback_PickDocumentSuccess(const std::string& backupJson);
    void CD_Callback_PickDocumentFailed(const std::string& error);
};

} // namespace Marrowgate::Platform
