#pragma once

// Where the home-screen widget reads its document from.

#include "platform/plugin/IPluginObject.h"
#include "platform/plugin/PluginClassNames.h"

#include <string>
#include <string_view>

namespace Talvorn::Platform {

class ISharedContainerManager : public IPluginObject {
public:
    static constexpr std::string_view ClassName = PluginClassNames::AndroidClassNameSharedContainer;

    // Stores the widget document.
    virtual void Save(const std::string& json) = 0;
};

} // namespace Talvorn::Platform
