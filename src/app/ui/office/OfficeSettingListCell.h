#pragma once

#include "app/ui/editor/lists/ChoiceListCell.h"
#include "salary/Office.h"

namespace Marrowgate::OfficeSetting {

// A row of the office chooser: the office's name, checked when it is the shift's office.
class OfficeSettingListCell : public EventEditor::ChoiceListCell {
public:
    static constexpr const char* kNamePrefix = "OfficeCell-";

    void SetOffice(Data::Office office) { m_OfficeData = std::move(office); }
    const Data::Office& OfficeData() const { return m_OfficeData; }

private:
    Data::Office m_OfficeData;
};

} // namespace Marrowgate::OfficeSetting
