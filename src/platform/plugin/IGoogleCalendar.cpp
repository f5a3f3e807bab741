/*
 * Turns the name of a date format into a call of the matching plugin method, by searching a fixed
 * table of names and member function pointers.
 */
#include "platform/plugin/IGoogleCalendar.h"

#include "base/Log.h"

namespace Talvorn::Platform {

std::string IGoogleCalendar::EK_GetDateString(IGoogleCalendar& plugin, int y, int m, int d,
                                              std::string_view format) {
    using Method = std::string (IGoogleCalendar::*)(int, int, int);
    struct Entry {
        std::string_view name;
        Method method;
    };
    // Names are compared whole and with case, so "MMMd" cannot match "MMMMd" and the order of
    // entries does not matter.
    static constexpr Entry kFormats[] = {
        {"d", &IGoogleCalendar::GetDateStringd},
        {"EEEE", &IGoogleCalendar::GetDateStringEEEE},
        {"MMMd", &IGoogleCalendar::GetDateStringMMMd},
        {"MMMMd", &IGoogleCalendar::GetDateStringMMMMd},
        {"MMMdEEE", &IGoogleCalendar::GetDateStringMMMdEEE},
        {"yyyyMMM", &IGoogleCalendar::GetDateStringyyyyMMM},
        {"MMMdEEEE", &IGoogleCalendar::GetDateStringMMMdEEEE},
        {"yyyyMMMd", &IGoogleCalendar::GetDateStringyyyyMMMd},
        {"yyyyMMddEEE", &IGoogleCalendar::GetDateStringyyyyMMddEEE},
    };
    for (const Entry& entry : kFormats) {
        if (entry.name == format) {
            // The table's methods are virtual, so calling through the pointer still reaches the
            // override in the plugin's concrete class.
            return (plugin.*entry.method)(y, m, d);
        }
    }
    Base::Log::Error(std::string("invalid format:").append(format));
    return "null";
}

} // namespace Talvorn::Platform
