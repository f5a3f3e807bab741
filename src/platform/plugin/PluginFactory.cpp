#include "platform/plugin/PluginFactory.h"

#include "base/Log.h"

#include <mutex>
#include <set>
#include <utility>

namespace Talvorn::Platform {

// Registering a name again replaces its earlier maker.
void PluginFactory::Register(std::string className, Maker maker) {
    m_Makers.insert_or_assign(std::move(className), std::move(maker));
}

bool PluginFactory::IsRegistered(std::string_view className) const {
    // The map's transparent comparator lets find take the string_view without building a string.
    return m_Makers.find(className) != m_Makers.end();
}

std::unique_ptr<IPluginObject> PluginFactory::Create(std::string_view className) {
    const auto found = m_Makers.find(className);
    // Calling an empty std::function would throw std::bad_function_call, so a name registered with
    // an empty maker counts as missing here, although IsRegistered returns true for it.
    if (found == m_Makers.end() || !found->second) {
        return nullptr;
    }
    return found->second();
}

namespace {

// Classes already reported as missing for the installed factory.
struct ReportedMissing {
    std::mutex mutex;
    std::set<std::string, std::less<>> classes;
};

ReportedMissing& Reported() {
    static ReportedMissing reported;
    return reported;
}

// Every change of factory, the scoped ones included, reports missing classes afresh.
void ForgetReported(const std::shared_ptr<IPluginFactory>&) {
    ReportedMissing& reported = Reported();
    std::lock_guard lock(reported.mutex);
    reported.classes.clear();
}

Base::ServiceSlot<IPluginFactory>& CurrentSlot() {
    static Base::ServiceSlot<IPluginFactory> slot([] { return std::make_shared<PluginFactory>(); },
                                                  ForgetReported);
    return slot;
}

// Replaces null before it reaches the slot, so both ways of installing a factory treat null as an
// empty one.
std::shared_ptr<IPluginFactory> OrEmpty(std::shared_ptr<IPluginFactory> factory) {
    return factory ? std::move(factory) : std::make_shared<PluginFactory>();
}

} // namespace

namespace Plugins {

std::shared_ptr<IPluginFactory> CurrentFactory() {
    return CurrentSlot().Current();
}

void SetCurrentFactory(std::shared_ptr<IPluginFactory> factory) {
    CurrentSlot().SetCurrent(OrEmpty(std::move(factory)));
}

std::unique_ptr<IPluginObject> CreateObject(std::string_view className) {
    // The temporary shared_ptr keeps the factory alive until Create returns, even if another is
    // installed meanwhile.
    if (std::unique_ptr<IPluginObject> object = CurrentFactory()->Create(className)) {
        return object;
    }
    bool report = false;
    {
        ReportedMissing& reported = Reported();
        std::lock_guard lock(reported.mutex);
        // emplace reports true only for the first insertion of a name. The answer is kept so that
        // logging happens after the lock is released.
        report = reported.classes.emplace(className).second;
    }
    if (report) {
        Base::Log::Warning(
            std::string("[PluginFactory.Create] no native plugin installed: ").append(className));
    }
    std::unique_ptr<IPluginObject> fallback = CreateUnavailable(className);
    if (!fallback) {
        // std::invalid_argument derives from std::logic_error, so a handler for the
        // wrong-interface error in Create also catches this one.
        throw std::invalid_argument(std::string("no plugin class named ").append(className));
    }
    return fallback;
}

} // namespace Plugins

ScopedPluginFactoryOverride::ScopedPluginFactoryOverride(std::shared_ptr<IPluginFactory> factory)
    : ScopedOverride(CurrentSlot(), OrEmpty(std::move(factory))) {}

} // namespace Talvorn::Platform
