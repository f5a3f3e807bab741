/*
 * Renders a list of events either as one JSON object or as plain text lines. Both forms walk the
 * vector once in the given order and append to a single string. What the event alone does not
 * tell, the shift mark and in JSON its own colour, is asked of the context.
 */
#include "cli/EventsJson.h"

#include "calendar/Util.h"

#include "json/Writer.h"
#include <fmt/format.h>

namespace Talvorn::Cli {

using Marrowgate::Data::EventData;
using Marrowgate::Data::IEventContext;

std::string EventsJson::Write(const std::vector<EventData>& events, const IEventContext& context) {
    std::string out;
    Marrowgate::Json::Writer writer(out);
    writer.BeginObject();
    writer.Key("events");
    writer.BeginArray();
    for (const EventData& event : events) {
        // The keys are the same for every event, so a reader of the JSON can count on each being
        // there.
        writer.BeginObject();
        writer.Key("id");
        writer.String(event.idView());
        writer.Key("title");
        writer.String(event.title());
        writer.Key("start");
        writer.String(event.startTextView());
        writer.Key("end");
        writer.String(event.endTextView());
        writer.Key("wholeday");
        writer.Bool(event.wholeday());
        writer.Key("calendarID");
        writer.String(event.calendarID());
        writer.Key("location");
        writer.String(event.GetLocationRawData());
        writer.Key("memo");
        writer.String(event.memo());
        writer.Key("isShift");
        writer.Bool(Marrowgate::Data::Util::IsShiftEvent(event, context));
        // The event's own colour choice; null when it shows its calendar's colour.
        writer.Key("colorId");
        // Presence decides here, not the value, so a colour id of 0 would still be written as a
        // number.
        if (const auto color = context.GetOwnColorId(event)) {
            writer.Int(*color);
        } else {
            writer.Null();
        }
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    return out;
}

std::string EventsJson::WriteText(const std::vector<EventData>& events, const IEventContext& context) {
    std::string out;
    for (const EventData& event : events) {
        // Fields are two spaces apart; an event that is both all day and a shift ends in "Title
        // (all day)  [calendar]  shift".
        out += fmt::format("{}  {}  {}{}  [{}]{}\n", event.startTextView(), event.endTextView(),
                           event.title(), event.wholeday() ? " (all day)" : "", event.calendarID(),
                           Marrowgate::Data::Util::IsShiftEvent(event, context) ? "  shift" : "");
    }
    // An empty list still gives a line to read here, while the JSON form gives an empty array.
    if (events.empty()) {
        out = "No events.\n";
    }
    return out;
}

} // namespace Talvorn::Cli
