#include "calendar/CalendarDirectory.h"

#include <utility>

namespace Marrowgate::Data::CalendarDirectory {

namespace {

std::shared_ptr<const ICalendarDirectory>& Installed() {
    static std::shared_ptr<const ICalendarDirectory> directory;
    return directory;
}

} // namespace

std::shared_ptr<const ICalendarDirectory> Current() {
    return Installed();
}

void SetCurrent(std::shared_ptr<const ICalendarDirectory> directory) {
    Installed() = std::move(directory);
}

} // namespace Marrowgate::Data::CalendarDirectory
