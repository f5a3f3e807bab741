#include "calendar/CalendarDirectory.h"

#include "base/ServiceSlot.h"

#include <utility>

namespace Marrowgate::Data::CalendarDirectory {

namespace {

// No default: callers fall back to what they know themselves.
Talvorn::Base::ServiceSlot<const ICalendarDirectory>& Installed() {
    static Talvorn::Base::ServiceSlot<const ICalendarDirectory> slot;
    return slot;
}

} // namespace

std::shared_ptr<const ICalendarDirectory> Current() {
    return Installed().Current();
}

void SetCurrent(std::shared_ptr<const ICalendarDirectory> directory) {
    Installed().SetCurrent(std::move(directory));
}

} // namespace Marrowgate::Data::CalendarDirectory
