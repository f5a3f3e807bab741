#pragma once

// Base of every native plugin object. A plugin object is made for one call and released at once
// (PluginFactory), so implementations keep no state between calls that the app could rely on.
// A failure inside a plugin call is thrown to the caller as it is; nothing is retried.

namespace Talvorn::Platform {

class IPluginObject {
public:
    virtual ~IPluginObject() = default;
};

} // namespace Talvorn::Platform
