#include "desktop/vdir/VdirIcal.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace Talvorn::Platform::Desktop {

namespace {

// libical's parser reads a line in small pieces and searches for the line's end again from each piece,
// so a line of n bytes costs about n * n / 80 steps: a 2 MB line takes a second, 10 MB half a minute.
// Lines longer than this are folded into pieces of this length before parsing (a line break and a
// space, which unfolding takes out again), which keeps the cost in proportion to the length and the
// parsed text the same. Writers fold at 75 bytes, so only a file that ignores that is ever changed.
constexpr std::size_t kLongestLine = 4096;

bool HasLongLine(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        const void* newline = std::memchr(text.data() + begin, '\n', text.size() - begin);
        std::size_t end = newline == nullptr
                              ? text.size()
                              : static_cast<std::size_t>(static_cast<const char*>(newline) - text.data());
        if (end - begin > kLongestLine) {
            return true;
        }
        begin = end + 1;
    }
    return false;
}

std::string FoldedLongLines(std::string_view text) {
    std::string folded;
    folded.reserve(text.size() + text.size() / kLongestLine * 2 + 2);
    std::size_t run = 0; // bytes since the last line break or fold
    for (char c : text) {
        if (c == '\n') {
            run = 0;
        } else if (run >= kLongestLine && c != '\r' && folded.back() != '\r') {
            // Never next to a carriage return, which would then be read as the end of a line.
            folded += "\n ";
            run = 0;
        }
        folded.push_back(c);
        run += c == '\n' ? 0 : 1;
    }
    return folded;
}

int CountComponents(icalcomponent* calendar, icalcomponent_kind kind) {
    return icalcomponent_count_components(calendar, kind);
}

} // namespace

void VdirIcal::QuietErrors() {
    icalerror_set_errors_are_fatal(0);
}

IcalPtr VdirIcal::Parse(const std::string& text) {
    QuietErrors();
    IcalPtr component(HasLongLine(text) ? icalparser_parse_string(FoldedLongLines(text).c_str())
                                        : icalparser_parse_string(text.c_str()));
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
