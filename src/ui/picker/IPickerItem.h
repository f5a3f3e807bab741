#pragma once

namespace Talvorn::Ui {

class PickerView;

// An item object of a picker view. The view keeps only a handful of them and hands each one a new
// index whenever it scrolls into another row, so an item shows whatever row it is given and keeps no
// state of its own about which row that is.
class IPickerItem {
public:
    virtual ~IPickerItem() = default;
    // Fills the item for row `itemIndex` of `picker`.
    virtual void SetItemContents(PickerView& picker, int itemIndex) = 0;
    // How far the item's centre is from the selection band, in rows (0 in the band, may be fractional);
    // items fade towards the wheel's edges with it.
    virtual void SetCentreDistance(float rows) { static_cast<void>(rows); }
};

} // namespace Talvorn::Ui
