#pragma once

// The cloud-drive backup class of the native plugin. Both calls are answered later by native callbacks
// to "NativeCallbackReceiver": MakeBackupNow by "CD_Callback_MakeBackupNowSuccess" or
// "CD_Callback_MakeBackupNowFailed"; ShowDocumentPicker by "CD_Callback_PickDocumentSuccess" (the picked
// document's JSON, empty when nothing was picked) or "CD_Callback_PickDocumentFailed" (an error text).
//
// `activity` is the host activity handed to the plugin (the host class's "currentActivity"); implementations
// that need none ignore it.

#include "platform/plugin/IPluginObject.h"
#include "platform/plugin/PluginClassNames.h"

#include <string>
#include <string_view>

namespace Talvorn::Platform {

class IGoogleDriveManager : public IPluginObject {
public:
    static constexpr std::string_view ClassName = PluginClassNames::AndroidClassNameCloudDocument;
    static constexpr std::string_view CallbackMakeBackupNowSuccess = "CD_Callback_MakeBackupNowSuccess";
    static constexpr std::string_view CallbackMakeBackupNowFailed = "CD_Callback_MakeBackupNowFailed";
    static constexpr std::string_view CallbackPickDocumentSuccess = "CD_Callback_PickDocumentSuccess";
    static constexpr std::string_view CallbackPickDocumentFailed = "CD_Callback_PickDocumentFailed";

    virtual void MakeBackupNow(const std::string& activity, const std::string& backupJson) = 0;
    virtual void ShowDocumentPicker(const std::string& activity) = 0;
};

} // namespace Talvorn::Platform
