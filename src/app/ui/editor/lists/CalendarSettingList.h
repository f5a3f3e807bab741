#pragma once

#include "app/ui/editor/lists/CalendarSettingListCell.h"
#include "app/ui/editor/lists/ChoiceListPanel.h"
#include "calendar/CalendarData.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Marrowgate::EventEditor {

// The calendar of an event, chosen from the calendars that take changes (the local calendar first,
// then the device's), each with its colour; the event's calendar is checked (none when it is not
// among them). A tap reports that calendar and closes the list; the bottom bar button and the back
// keys report none.
class CalendarSettingList : public ChoiceListPanel {
public:
    using OnEnd = std::function<void(std::optional<Data::CalendarData>)>;

    // Opens the list over the current screen.
    static void Show(const std::string& currentCalendarId, OnEnd onEnd);

    // The calendars offered now: the modifiable calendars of the device calendar bridge.
    static std::vector<Data::CalendarData> OfferedCalendars();

    void Setup(const std::vector<Data::CalendarData>& calendars, const std::string& currentCalendarId,
               OnEnd onEnd);

protected:
    void OnClickCell(int index) override;
    void OnClickBottomBarButton() override;

private:
    void Report(std::optional<Data::CalendarData> calendar);

    std::vector<CalendarSettingListCell*> m_CalendarCells;
    OnEnd m_OnEnd;
};

} // namespace Marrowgate::EventEditor
