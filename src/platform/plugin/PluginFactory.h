#pragma once

// Creates native plugin objects by class name, one fresh object per call (the app makes one call on it and
// releases it). The process has one current factory; the app installs the desktop implementations into it
// at start, tests install a FakePluginFactory with ScopedPluginFactoryOverride.
//
// No plugin installed: when the current factory has no implementation of a class, Plugins::Create gives an
// "unavailable" object instead that answers like a device without calendars or accounts (access
// NOT_DECIDED, empty calendar and event lists, no new event id, "null" date texts, plain C-locale number
// texts, share and backup requests ignored), and logs one warning per class
// "[PluginFactory.Create] no native plugin installed: <class name>" until another factory is installed.

#include "base/ServiceSlot.h"
#include "platform/plugin/IPluginObject.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Talvorn::Platform {

class IPluginFactory {
public:
    virtual ~IPluginFactory() = default;
    // A new object of that class, or nullptr when none is installed.
    virtual std::unique_ptr<IPluginObject> Create(std::string_view className) = 0;
};

// A factory filled by registration: class name -> maker.
class PluginFactory : public IPluginFactory {
public:
    using Maker = std::function<std::unique_ptr<IPluginObject>()>;

    void Register(std::string className, Maker maker);
    bool IsRegistered(std::string_view className) const;
    std::unique_ptr<IPluginObject> Create(std::string_view className) override;

private:
    std::map<std::string, Maker, std::less<>> m_Makers;
};

namespace Plugins {

// Never null; an empty PluginFactory until one is installed.
std::shared_ptr<IPluginFactory> CurrentFactory();
// nullptr installs an empty factory.
void SetCurrentFactory(std::shared_ptr<IPluginFactory> factory);

// The "unavailable" object of a class name (see above); nullptr for a name that is no plugin class.
std::unique_ptr<IPluginObject> CreateUnavailable(std::string_view className);

// A fresh object of class T::ClassName from the current factory, or its unavailable stand-in. Throws
// std::logic_error when the factory answers with an object of another interface.
std::unique_ptr<IPluginObject> CreateObject(std::string_view className);
template <class T> std::unique_ptr<T> Create() {
    std::unique_ptr<IPluginObject> object = CreateObject(T::ClassName);
    T* typed = dynamic_cast<T*>(object.get());
    if (typed == nullptr) {
        throw std::logic_error(
            std::string("plugin factory made the wrong interface for ").append(T::ClassName));
    }
    object.release();
    return std::unique_ptr<T>(typed);
}

} // namespace Plugins

// Installs a factory for the lifetime of the object and puts the previous one back afterwards.
// nullptr installs an empty factory, as SetCurrentFactory does.
class ScopedPluginFactoryOverride : public Base::ServiceSlot<IPluginFactory>::ScopedOverride {
public:
    explicit ScopedPluginFactoryOverride(std::shared_ptr<IPluginFactory> factory);
};

} // namespace Talvorn::Platform
