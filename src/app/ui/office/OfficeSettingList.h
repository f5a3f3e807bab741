#pragma once

#include "app/ui/editor/lists/ChoiceListPanel.h"
#include "app/ui/office/OfficeSettingListCell.h"
#include "salary/Office.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Marrowgate::OfficeSetting {

// The office chooser of the shift editor: one row per office in the user's order, the office whose
// name is the current one checked. A tap reports that office and closes the list; the bottom bar
// button and the back keys report none.
class OfficeSettingList : public EventEditor::ChoiceListPanel {
public:
    using OnEnd = std::function<void(std::optional<Data::Office>)>;

    // Opens the chooser over the current screen, over the offices of the store.
    static void Show(const std::string& currentOfficeName, OnEnd onEnd);

    void Setup(const std::vector<Data::Office>& offices, const std::string& currentOfficeName, OnEnd onEnd);

protected:
    void OnClickCell(int index) override;
    void OnClickBottomBarButton() override;

private:
    void Report(std::optional<Data::Office> office);

    std::vector<OfficeSettingListCell*> m_Cells;
    OnEnd m_OnEnd;
};

} // namespace Marrowgate::OfficeSetting
