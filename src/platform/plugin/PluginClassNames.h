#pragma once

// The class names of the native plugin; plugin objects are created by these names (see PluginFactory).
// The app-wide constant table re-exports them.

#include <string_view>

namespace Talvorn::Platform {

struct PluginClassNames {
    static constexpr std::string_view AndroidPackageName = "com.pelno.marrowgateplugins";
    static constexpr std::string_view AndroidClassNameCalendar = "com.pelno.marrowgateplugins.GoogleCalendar";
    static constexpr std::string_view AndroidClassNameSharedContainer =
        "com.pelno.marrowgateplugins.SharedContainerManager";
    static constexpr std::string_view AndroidClassNameUtil = "com.pelno.marrowgateplugins.Util";
    static constexpr std::string_view AndroidClassNameCloudDocument =
        "com.pelno.marrowgateplugins.GoogleDriveManager";
    static constexpr std::string_view AndroidClassNameWidget = "com.pelno.marrowgateplugins.TALVORNWidget";
    // The host activity's class; its static field "currentActivity" is what plugin calls get as activity.
    static constexpr std::string_view AndroidClassNameHostActivity = "com.pelno.Marrowgate.HostActivity";
};

} // namespace Talvorn::Platform
