#include "desktop/vdir/VdirIcal.h"

#include <cstdlib>

namespace Talvorn::Platform::Desktop {

namespace {

int CountComponents(icalcomponent* calendar, icalcomponent_kind kind) {
    return icalcomponent_count_components(calendar, kind);
}

} // namespace

void VdirIcal::QuietErrors() {
    icalerror_set_errors_are_fatal(0);
}

IcalPtr VdirIcal::Parse(const std::string& text) {
    QuietErrors();
    IcalPtr component(icalparser_parse_string(text.c_str()));
    if (component && icalcomponent_isa(component.get()) == ICAL_VEVENT_COMPONENT) {
        IcalPtr calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
        icalcomponent_add_component(calendar.get(), component.release());
        return calendar;
    }
    if (component && icalcomponent_isa(component.get()) != ICAL_VCALENDAR_COMPONENT) {
        return nullptr;
    }
    return component;
}

std::string VdirIcal::ToText(icalcomponent* component) {
    char* text = icalcomponent_as_ical_string_r(component);
    std::string result = text != nullptr ? text : "";
    free(text);
    return result;
}

bool VdirIcal::HasItems(icalcomponent* calendar) {
    return CountComponents(calendar, ICAL_VEVENT_COMPONENT) +
               CountComponents(calendar, ICAL_VTODO_COMPONENT) +
               CountComponents(calendar, ICAL_VJOURNAL_COMPONENT) >
           0;
}

} // namespace Talvorn::Platform::Desktop
