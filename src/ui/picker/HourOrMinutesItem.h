#pragma once

#include "ui/picker/PickerLabelItem.h"

namespace Talvorn::Ui {

// A row of an hour or minute wheel: the row's index with at least two digits ("07", "23").
class HourOrMinutesItem : public PickerLabelItem {
public:
    void SetItemContents(PickerView& picker, int itemIndex) override;
};

} // namespace Talvorn::Ui
