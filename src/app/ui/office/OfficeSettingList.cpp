/*
 * Offers the stored offices in a sheet and reports the tapped one or none. Show finds the screen
 * to add the sheet to and copies the offices; Setup gives each cell its own copy, so a tap is
 * answered from the cell and not from the store. Both the cells and the bottom bar button end in
 * Report.
 */
#include "app/ui/office/OfficeSettingList.h"

#include "app/ui/editor/lists/PanelParent.h"
#include "base/Log.h"
#include "data/Database.h"
#include "data/LocalData.h"

#include <utility>

namespace Marrowgate::OfficeSetting {

void OfficeSettingList::Show(const std::string& currentOfficeName, OnEnd onEnd) {
    Talvorn::Engine::ScreenObject* parent = EventEditor::PanelParent::Find();
    // Without a screen the callback is not called at all.
    if (parent == nullptr) {
        Talvorn::Base::Log::Error("[OfficeSettingList.Show] no screen to show the list on");
        return;
    }
    // An unloaded database gives an empty list, and the sheet opens all the same.
    const std::vector<Data::Office> offices =
        Data::Database::IsLoaded() ? Data::Database::localData().offices : std::vector<Data::Office>{};
    parent->AddChild<OfficeSettingList>("OfficeSettingList")
        .Setup(offices, currentOfficeName, std::move(onEnd));
}

void OfficeSettingList::Setup(const std::vector<Data::Office>& offices, const std::string& currentOfficeName,
                              OnEnd onEnd) {
    m_OnEnd = std::move(onEnd);
    BuildSheet("OFFICE", static_cast<int>(offices.size()));
    for (const Data::Office& office : offices) {
        // Taken before the cell is added, so it equals the cell's place in m_Cells, which
        // OnClickCell relies on.
        const int index = static_cast<int>(m_Cells.size());
        auto& cell =
            AddCell<OfficeSettingListCell>(OfficeSettingListCell::kNamePrefix + std::to_string(index));
        cell.SetupCell(index, office.name, office.name == currentOfficeName);
        cell.SetOffice(office);
        m_Cells.push_back(&cell);
    }
    Open();
}

void OfficeSettingList::OnClickCell(int index) {
    if (index < 0 || index >= static_cast<int>(m_Cells.size())) {
        return;
    }
    Report(m_Cells[static_cast<std::size_t>(index)]->OfficeData());
}

void OfficeSettingList::OnClickBottomBarButton() {
    Report(std::nullopt);
}

void OfficeSettingList::Report(std::optional<Data::Office> office) {
    Close([this, &office] {
        if (m_OnEnd) {
            m_OnEnd(std::move(office));
        }
    });
}

} // namespace Marrowgate::OfficeSetting
