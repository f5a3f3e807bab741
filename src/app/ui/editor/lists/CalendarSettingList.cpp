/*
 * Opens a sheet with one row for each calendar it is given and reports the chosen one, or none, to
 * the caller's callback. Show finds a parent, creates the list and passes it the offered
 * calendars; Setup fills the rows and then opens the sheet. A tap on a row and the bottom bar
 * button both end in Report, which closes the list.
 */
#include "app/ui/editor/lists/CalendarSettingList.h"

#include "app/ui/editor/lists/PanelParent.h"
#include "base/Log.h"
#include "device/DeviceCalendarManager.h"
#include "ui/ColorConversion.h"

#include <utility>

namespace Marrowgate::EventEditor {

void CalendarSettingList::Show(const std::string& currentCalendarId, OnEnd onEnd) {
    Talvorn::Engine::ScreenObject* parent = PanelParent::Find();
    if (parent == nullptr) {
        // With no parent no list is made, and onEnd is not called.
        Talvorn::Base::Log::Error("[CalendarSettingList.Show] no screen to show the list on");
        return;
    }
    parent->AddChild<CalendarSettingList>("CalendarSettingList")
        .Setup(OfferedCalendars(), currentCalendarId, std::move(onEnd));
}

std::vector<Data::CalendarData> CalendarSettingList::OfferedCalendars() {
    const Data::DeviceCalendarManager* manager = Data::DeviceCalendarManager::Instance();
    // Without a device calendar manager the offer is an empty list.
    return manager != nullptr ? manager->GetModifiableCalendars() : std::vector<Data::CalendarData>{};
}

void CalendarSettingList::Setup(const std::vector<Data::CalendarData>& calendars,
                                const std::string& currentCalendarId, OnEnd onEnd) {
    m_OnEnd = std::move(onEnd);
    const Data::DeviceCalendarManager* manager = Data::DeviceCalendarManager::Instance();
    BuildSheet("CALENDAR", static_cast<int>(calendars.size()));
    for (const Data::CalendarData& calendar : calendars) {
        // The row's index is its place in m_CalendarCells, which is how OnClickCell finds the
        // calendar again.
        const int index = static_cast<int>(m_CalendarCells.size());
        auto& cell =
            AddCell<CalendarSettingListCell>(CalendarSettingListCell::kNamePrefix + std::to_string(index));
        cell.SetupCell(index, calendar.title(), calendar.id() == currentCalendarId);
        // The colour the calendar's events are drawn in (a device calendar's toned down).
        const Data::CalendarColor& own = calendar.color();
        // The manager supplies the display colour; without one the calendar's own colour is used
        // unchanged.
        cell.SetCircleColor(Talvorn::Ui::ToEngineColor(manager != nullptr
                                                           ? manager->GetCalendarColor(calendar.id())
                                                           : Data::Color{own.r, own.g, own.b, own.a}));
        // The row keeps its calendar itself, so a later tap does not need the vector passed to
        // Setup.
        cell.SetCalendar(calendar);
        m_CalendarCells.push_back(&cell);
    }
    Open();
}

void CalendarSettingList::OnClickCell(int index) {
    if (index < 0 || index >= static_cast<int>(m_CalendarCells.size())) {
        return;
    }
    Report(m_CalendarCells[static_cast<std::size_t>(index)]->Calendar());
}

void CalendarSettingList::OnClickBottomBarButton() {
    // An empty value tells the caller that no calendar was chosen.
    Report(std::nullopt);
}

void CalendarSettingList::Report(std::optional<Data::CalendarData> calendar) {
    Close([this, &calendar] {
        if (m_OnEnd) {
            m_OnEnd(std::move(calendar));
        }
    });
}

} // namespace Marrowgate::EventEditor
