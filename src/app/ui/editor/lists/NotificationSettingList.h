#pragma once

#include "app/ui/editor/lists/ChoiceListPanel.h"
#include "app/ui/editor/lists/NotificationSettingListCell.h"
#include "calendar/Alarm.h"

#include <functional>
#include <optional>
#include <vector>

namespace Marrowgate::Data {
class EventData;
}

namespace Marrowgate::EventEditor {

// The reminders of an event, chosen from the options for its kind (timed or whole-day). Several can be
// checked; the no-reminder row stands alone (checking it clears the others, checking another clears it).
// A reminder of the event that the options do not offer keeps a checked "Custom" row of its own below
// them, which the user may clear. The rows are matched to the event's reminders by offset.
//
// The bottom bar button ("Done") reports the checked reminders in list order; when the checks are
// those the list opened with, it reports the event's own reminders untouched. The back keys leave
// without a change: they report the reminders the event had.
class NotificationSettingList : public ChoiceListPanel {
public:
    using OnEnd = std::function<void(std::vector<Data::Alarm>)>;

    // Opens the list over the current screen.
    static void Show(const Data::EventData& event, OnEnd onEnd);

    void Setup(const Data::EventData& event, OnEnd onEnd);
    // The reminders of the checked rows, in list order.
    std::vector<Data::Alarm> CheckedAlarms() const;

protected:
    void OnClickCell(int index) override;
    void OnClickBottomBarButton() override;
    void OnBack() override;
    std::optional<std::string> GetBottomBarButtonTitleLocalizedKey() const override { return "DONE"; }

private:
    struct Row {
        std::optional<Data::Alarm> alarm; // none for the no-reminder row
        NotificationSettingListCell* cell = nullptr;
    };

    bool ChecksUnchanged() const;
    void Report(std::vector<Data::Alarm> alarms);

    std::vector<Row> m_Rows;
    std::vector<bool> m_InitialChecks;
    std::vector<Data::Alarm> m_OriginalAlarms;
    OnEnd m_OnEnd;
};

} // namespace Marrowgate::EventEditor
