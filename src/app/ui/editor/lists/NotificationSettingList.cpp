/*
 * Lets the user check several reminders for an event and hands the resulting list to a callback.
 * Setup sorts the event's reminders into offered options and custom ones, then builds m_Rows and
 * m_InitialChecks side by side, one entry per row in both. Taps change just the check marks; the
 * reminders are gathered from the rows when the bottom bar button is used. Report passes the
 * result on through Close, so the callback runs at most once.
 */
#include "app/ui/editor/lists/NotificationSettingList.h"

#include "app/ui/editor/lists/AlarmSettings.h"
#include "app/ui/editor/lists/PanelParent.h"
#include "base/Log.h"
#include "calendar/EventData.h"
#include "localization/LocalizeManager.h"

#include <utility>

namespace Marrowgate::EventEditor {

void NotificationSettingList::Show(const Data::EventData& event, OnEnd onEnd) {
    // With no parent the list is not opened and onEnd is not called.
    Talvorn::Engine::ScreenObject* parent = PanelParent::Find();
    if (parent == nullptr) {
        Talvorn::Base::Log::Error("[NotificationSettingList.Show] no screen to show the list on");
        return;
    }
    parent->AddChild<NotificationSettingList>("NotificationSettingList").Setup(event, std::move(onEnd));
}

void NotificationSettingList::Setup(const Data::EventData& event, OnEnd onEnd) {
    m_OnEnd = std::move(onEnd);
    m_OriginalAlarms = event.alarms();
    const bool wholeday = event.wholeday();
    const std::vector<AlarmOption>& options = AlarmSettingTable::Options(wholeday);

    std::vector<bool> offered(options.size(), false);
    std::vector<Data::Alarm> custom;
    for (const Data::Alarm& alarm : m_OriginalAlarms) {
        const int found = AlarmSettingTable::Find(alarm, wholeday);
        // Position 0 is the no-reminder option, so a match has to be above it; other results get a
        // row of their own. Two equal reminders that match one option check the same row, while
        // the duplicate survives in m_OriginalAlarms.
        if (found > 0) {
            offered[static_cast<std::size_t>(found)] = true;
        } else {
            custom.push_back(alarm);
        }
    }
    // The no-reminder row starts checked exactly when the event has no reminders, the same rule
    // OnClickCell keeps up.
    offered[0] = m_OriginalAlarms.empty();

    BuildSheet("ALARM", static_cast<int>(options.size() + custom.size()));
    const auto addRow = [this](const std::optional<Data::Alarm>& alarm, const std::string& title,
                               bool checked) {
        // Taken before the row is stored, so the index equals the row's position in m_Rows, as
        // OnClickCell requires.
        const int index = static_cast<int>(m_Rows.size());
        auto& cell = AddCell<NotificationSettingListCell>(NotificationSettingListCell::kNamePrefix +
                                                          std::to_string(index));
        cell.SetupCell(index, title, checked);
        m_Rows.push_back({alarm, &cell});
        m_InitialChecks.push_back(checked);
        return &cell;
    };
    for (std::size_t i = 0; i < options.size(); ++i) {
        addRow(options[i], AlarmSettingTable::Title(options[i], wholeday), offered[i]);
    }
    for (const Data::Alarm& alarm : custom) {
        addRow(alarm, Localization::LocalizeManager::GetLocalizedString("CUSTOM"), true)
            ->SetSubTitle(AlarmSettingTable::Describe(alarm, wholeday));
    }
    Open();
}

void NotificationSettingList::OnClickCell(int index) {
    if (index < 0 || index >= static_cast<int>(m_Rows.size())) {
        return;
    }
    NotificationSettingListCell& tapped = *m_Rows[static_cast<std::size_t>(index)].cell;
    if (index == 0) {
        // "None" is what is left when nothing else is checked: it is checked, never unchecked, by a tap.
        for (std::size_t i = 1; i < m_Rows.size(); ++i) {
            m_Rows[i].cell->SetChecked(false);
        }
        tapped.SetChecked(true);
        return;
    }
    // If the one checked reminder is tapped, it is cleared, no other check is found and row 0
    // becomes checked. Checking any reminder clears row 0.
    tapped.SetChecked(!tapped.IsChecked());
    bool any = false;
    for (std::size_t i = 1; i < m_Rows.size(); ++i) {
        any = any || m_Rows[i].cell->IsChecked();
    }
    m_Rows.front().cell->SetChecked(!any);
}

std::vector<Data::Alarm> NotificationSettingList::CheckedAlarms() const {
    std::vector<Data::Alarm> alarms;
    for (const Row& row : m_Rows) {
        // Row 0 carries no reminder, so a list with just that row checked gives an empty result.
        if (row.alarm && row.cell->IsChecked()) {
            alarms.push_back(*row.alarm);
        }
    }
    return alarms;
}

// Compares the final state, not the taps: a row toggled twice counts as unchanged.
bool NotificationSettingList::ChecksUnchanged() const {
    for (std::size_t i = 0; i < m_Rows.size(); ++i) {
        if (m_Rows[i].cell->IsChecked() != m_InitialChecks[i]) {
            return false;
        }
    }
    return true;
}

void NotificationSettingList::OnClickBottomBarButton() {
    // Unchanged checks give back the event's own reminders, in their order and with any duplicates.
    Report(ChecksUnchanged() ? m_OriginalAlarms : CheckedAlarms());
}

void NotificationSettingList::OnBack() {
    Report(m_OriginalAlarms);
}

void NotificationSettingList::Report(std::vector<Data::Alarm> alarms) {
    // Capturing the local by reference works because Close runs the report before it returns, or
    // not at all.
    Close([this, &alarms] {
        if (m_OnEnd) {
            m_OnEnd(std::move(alarms));
        }
    });
}

} // namespace Marrowgate::EventEditor
