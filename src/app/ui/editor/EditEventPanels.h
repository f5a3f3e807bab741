#pragma once

// How the event editor opens the panels of its rows. Each panel is a screen of its own; the editor only
// knows how to start one and what it answers. A member left empty makes its row say that the panel is
// not available yet, so that no row is ever a dead tap.

#include "calendar/Alarm.h"
#include "calendar/CalendarData.h"
#include "calendar/EventData.h"
#include "calendar/SalaryAmount.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Marrowgate::Data {
class ColorPalette;
}

namespace Marrowgate::EventEditor {

// What the full colour list is opened with.
struct MoreColorsRequest {
    // The user's event palette, in its order.
    const Data::ColorPalette* palette = nullptr;
    // The colour checked now; COLOR_ID_NULL when the event uses its calendar's colour.
    int selectedColorId = 0;
    // How many of the palette's colours the editor shows as circles.
    int paletteColorsShown = 0;
    std::function<void(int colorId)> onSelect;
    std::function<void()> onCancel;
};

struct EditEventPanels {
    // Edits `work` in place (start, end, whole day), then calls onEnd.
    std::function<void(Data::EventData& work, std::function<void()> onEnd)> period;
    // Edits the repeat rule of `work` in place, then calls onEnd.
    std::function<void(Data::EventData& work, std::function<void()> onEnd)> repeat;
    // Answers the chosen reminders.
    std::function<void(const Data::EventData& work, std::function<void(std::vector<Data::Alarm>)> onEnd)>
        reminders;
    // Answers the chosen calendar, or nothing when the list was closed without a choice.
    std::function<void(const std::string& calendarId,
                       std::function<void(std::optional<Data::CalendarData>)> onEnd)>
        calendar;
    std::function<void(MoreColorsRequest request)> moreColors;
    // Answers the break as "H:mm".
    std::function<void(const std::string& breakTime, std::function<void(std::string)> onEnd)> breakTime;
    // Answers the chosen workplace's name, or nothing.
    std::function<void(const std::string& currentOffice,
                       std::function<void(std::optional<std::string>)> onEnd)>
        workplace;
    // onSave: whether the entry was emptied, and the value entered.
    std::function<void(const Data::SalaryAmount& amount,
                       std::function<void(bool inputIsEmpty, double value)> onSave,
                       std::function<void()> onCancel)>
        payAmount;

    // The panels every editor uses unless it is given others; all empty until the app installs them.
    static const EditEventPanels& Current();
    static void SetCurrent(EditEventPanels panels);
};

} // namespace Marrowgate::EventEditor
