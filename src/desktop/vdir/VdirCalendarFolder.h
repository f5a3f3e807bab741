#pragma once

// One calendar of the vdir: a folder directly under the root with one .ics file per event and the
// metadata files of vdirsyncer, "displayname" (the title) and "color" ("#RRGGBB" or "#RRGGBBAA").
//
// Two more metadata files of this app, whose content is ignored (create them with `touch`):
//   "holiday"   the calendar holds public holidays (it then serves the holiday display),
//   "readonly"  the app never writes to the calendar.
// Holiday calendars are usually subscriptions, so mark them read-only as well when they are.
// A folder that this process may not write is read-only too.
//
// The calendar's identifier is its folder name, except that a name beginning with "local_" (which would
// read as the app's own local calendar) or with the escape prefix "vdir:" is given as "vdir:<name>".

#include "calendar/CalendarData.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Talvorn::Platform::Desktop {

struct VdirCalendarFolder {
    static constexpr std::string_view DisplayNameFile = "displayname";
    static constexpr std::string_view ColorFile = "color";
    static constexpr std::string_view HolidayFile = "holiday";
    static constexpr std::string_view ReadOnlyFile = "readonly";
    static constexpr std::string_view IdEscape = "vdir:";

    std::string name;
    std::string id;
    std::filesystem::path path;
    std::string title;
    Marrowgate::Data::CalendarColor color;
    bool holiday = false;
    bool readOnly = false;

    // The calendars under `root`, sorted by folder name. Hidden folders are left out.
    static std::vector<VdirCalendarFolder> List(const std::filesystem::path& root);
    // The calendar with identifier `id`, never a path built from the identifier itself.
    static std::optional<VdirCalendarFolder> Find(const std::filesystem::path& root, std::string_view id);
    static std::string IdForName(std::string_view name);
    // "#RRGGBB" / "#RRGGBBAA"; nullopt for anything else.
    static std::optional<Marrowgate::Data::CalendarColor> ParseColor(std::string_view text);

    Marrowgate::Data::CalendarData ToCalendarData() const;
};

} // namespace Talvorn::Platform::Desktop
