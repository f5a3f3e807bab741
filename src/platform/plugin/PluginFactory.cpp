#include "platform/plugin/PluginFactory.h"

#include "base/Log.h"

#include <mutex>
#include <set>
#include <utility>

namespace Talvorn::Platform {

void PluginFactory::Register(std::string className, Maker maker) {
    m_Makers.insert_or_assign(std::move(className), std::move(maker));
}

bool PluginFactory::IsRegistered(std::string_view className) const {
    return m_Makers.find(className) != m_Makers.end();
}

std::unique_ptr<IPluginObject> PluginFactory::Create(std::string_view className) {
    const auto found = m_Makers.find(className);
    if (found == m_Makers.end() || !found->second) {
        return nullptr;
    }
    return found->second();
}

namespace {

struct FactoryState {
    std::mutex mutex;
    std::shared_ptr<IPluginFactory> factory;
    // Classes already reported as missing for the installed factory.
    std::set<std::string, std::less<>> reportedMissing;
};

FactoryState& State() {
    static FactoryState state;
    return state;
}

} // namespace

namespace Plugins {

std::shared_ptr<IPluginFactory> CurrentFactory() {
    FactoryState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.factory) {
        state.factory = std::make_shared<PluginFactory>();
    }
    return state.factory;
}

void SetCurrentFactory(std::shared_ptr<IPluginFactory> factory) {
    FactoryState& state = State();
    std::lock_guard lock(state.mutex);
    state.factory = factory ? std::move(factory) : std::make_shared<PluginFactory>();
    state.reportedMissing.clear();
}

std::unique_ptr<IPluginObject> CreateObject(std::string_view className) {
    if (std::unique_ptr<IPluginObject> object = CurrentFactory()->Create(className)) {
        return object;
    }
    bool report = false;
    {
        FactoryState& state = State();
        std::lock_guard lock(state.mutex);
        report = state.reportedMissing.emplace(className).second;
    }
    if (report) {
        Base::Log::Warning(
            std::string("[PluginFactory.Create] no native plugin installed: ").append(className));
    }
    std::unique_ptr<IPluginObject> fallback = CreateUnavailable(className);
    if (!fallback) {
        throw std::invalid_argument(std::string("no plugin class named ").append(className));
    }
    return fallback;
}

} // namespace Plugins

ScopedPluginFactoryOverride::ScopedPluginFactoryOverride(std::shared_ptr<IPluginFactory> factory)
    : m_Previous(Plugins::CurrentFactory()) {
    Plugins::SetCurrentFactory(std::move(factory));
}

ScopedPluginFactoryOverride::~ScopedPluginFactoryOverride() {
    Plugins::SetCurrentFactory(std::move(m_Previous));
}

} // namespace Talvorn::Platform
