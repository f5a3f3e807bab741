#include "calendar/EventContext.h"

#include <mutex>
#include <utility>

namespace Marrowgate::Data {

namespace {

struct CurrentContext {
    std::mutex mutex;
    std::shared_ptr<const IEventContext> context;
};

CurrentContext& State() {
    static CurrentContext state;
    return state;
}

std::shared_ptr<const IEventContext> Installed() {
    CurrentContext& state = State();
    std::lock_guard lock(state.mutex);
    return state.context;
}

} // namespace

namespace EventContext {

std::shared_ptr<const IEventContext> Current() {
    static const std::shared_ptr<const IEventContext> fallback = std::make_shared<DefaultEventContext>();
    std::shared_ptr<const IEventContext> context = Installed();
    return context ? context : fallback;
}

void SetCurrent(std::shared_ptr<const IEventContext> context) {
    CurrentContext& state = State();
    std::lock_guard lock(state.mutex);
    state.context = std::move(context);
}

} // namespace EventContext

ScopedEventContextOverride::ScopedEventContextOverride(std::shared_ptr<const IEventContext> context)
    : m_Previous(Installed()) {
    EventContext::SetCurrent(std::move(context));
}

ScopedEventContextOverride::~ScopedEventContextOverride() {
    EventContext::SetCurrent(std::move(m_Previous));
}

} // namespace Marrowgate::Data
