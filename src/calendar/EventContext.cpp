/*
 * Keeps the current IEventContext in one ServiceSlot, which Current, SetCurrent and
 * ScopedEventContextOverride all reach through CurrentContext.
 */
#include "calendar/EventContext.h"

#include <utility>

namespace Marrowgate::Data {

namespace {

Talvorn::Base::ServiceSlot<const IEventContext>& CurrentContext() {
    // A function-local static is built on first use, so a call during another file's static
    // initialisation still finds it ready.
    static Talvorn::Base::ServiceSlot<const IEventContext> slot(
        [] { return std::make_shared<DefaultEventContext>(); });
    return slot;
}

} // namespace

namespace EventContext {

std::shared_ptr<const IEventContext> Current() {
    return CurrentContext().Current();
}

void SetCurrent(std::shared_ptr<const IEventContext> context) {
    CurrentContext().SetCurrent(std::move(context));
}

} // namespace EventContext

ScopedEventContextOverride::ScopedEventContextOverride(std::shared_ptr<const IEventContext> context)
    : ScopedOverride(CurrentContext(), std::move(context)) {}

} // namespace Marrowgate::Data
