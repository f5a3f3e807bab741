#pragma once

// The home-screen widget of the native plugin.

#include "platform/plugin/IPluginObject.h"
#include "platform/plugin/PluginClassNames.h"

#include <string_view>

namespace Talvorn::Platform {

class ITALVORNWidget : public IPluginObject {
public:
    static constexpr std::string_view ClassName = PluginClassNames::AndroidClassNameWidget;

    // Redraws the widget from the stored document (a static method of the plugin class).
    virtual void updateDisp() = 0;
};

} // namespace Talvorn::Platform
