#pragma once

// The machine-readable form of an event list ("events --json"): every event in the given order, start and
// end in the stored text form ("2024.03.09.07.30").

#include "calendar/EventContext.h"
#include "calendar/EventData.h"

#include <string>
#include <vector>

namespace Talvorn::Cli {

class EventsJson {
public:
    static std::string Write(const std::vector<Marrowgate::Data::EventData>& events,
                             const Marrowgate::Data::IEventContext& context);
    // One line per event: start, end, title, calendar and a shift mark.
    static std::string WriteText(const std::vector<Marrowgate::Data::EventData>& events,
                                 const Marrowgate::Data::IEventContext& context);
};

} // namespace Talvorn::Cli
