#pragma once

// App-wide constants. The web addresses and the version text are build settings (see src/CMakeLists.txt);
// the rest is fixed. Constants owned by lower layers are re-exported here so that callers have one table.

#include "calendar/CalendarConstant.h"
#include "calendar/DisplayOrderOfEvents.h"
#include "color/Color.h"
#include "color/ColorConstant.h"
#include "platform/plugin/PluginClassNames.h"

#include <string_view>

namespace Marrowgate::Data {

class GlobalConstant {
public:
    static constexpr std::string_view APP_ID = "com.pelno.Marrowgate";
    static constexpr int CALENDAR_PAGE_DAY_NUM = 42;
    static constexpr int DAY_AREA_NUM_PER_ROW = 7;
    static constexpr int COLOR_NUM_FOR_EVENT_PALETTE = 6;
    static constexpr std::string_view DEFAULT_LOCAL_CALENDAR_ID = "local_000";
    static constexpr std::string_view DEFAULT_LOCAL_CALENDAR_NAME = "TALVORN";
    static constexpr Color DEFAULT_LOCAL_CALENDAR_COLOR{197.0f / 255.0f, 202.0f / 255.0f, 233.0f / 255.0f,
                                                        1.0f};
    static constexpr std::string_view DefaultEventColorName = ColorConstant::DefaultEventColorName;
    static constexpr int DefaultEventColorID = ColorConstant::DefaultEventColorID;
    static constexpr int COLOR_ID_NULL = ColorConstant::COLOR_ID_NULL;
    static constexpr std::string_view STRING_NULL = "(null)";
    static constexpr int END_OF_MONTH = CalendarConstant::END_OF_MONTH;

    // Build settings.
    static const std::string_view APP_URL;
    static const std::string_view FAQ_URL;
    static const std::string_view REQUEST_URL;
    static const std::string_view PRIVACY_POLICY_URL;
    static const std::string_view USE_OF_SERVICE_URL;
    static const std::string_view HOME_SCREEN_CALENDAR_URL;
    // The version text of the build (AppVersion gives the one in use, which tests may override).
    static const std::string_view APP_VERSION;

    using PluginClassNames = Talvorn::Platform::PluginClassNames;
    static constexpr std::string_view AndroidPackageName = PluginClassNames::AndroidPackageName;
    static constexpr std::string_view AndroidClassNameCalendar = PluginClassNames::AndroidClassNameCalendar;
    static constexpr std::string_view AndroidClassNameSharedContainer =
        PluginClassNames::AndroidClassNameSharedContainer;
    static constexpr std::string_view AndroidClassNameUtil = PluginClassNames::AndroidClassNameUtil;
    static constexpr std::string_view AndroidClassNameCloudDocument =
        PluginClassNames::AndroidClassNameCloudDocument;
    static constexpr std::string_view AndroidClassNameWidget = PluginClassNames::AndroidClassNameWidget;
    static constexpr std::string_view AndroidClassNameHostActivity =
        PluginClassNames::AndroidClassNameHostActivity;
};

} // namespace Marrowgate::Data
