#pragma once

#include "app/ui/editor/lists/ChoiceListCell.h"
#include "color/ColorPaletteItem.h"

namespace Marrowgate::EventEditor {

// A row of the colour list: a palette colour's circle and its label (the user's name in the primary
// text colour, else the table's name in grey), checked when it is the chosen colour.
class ColorSettingListCell : public ChoiceListCell {
public:
    static constexpr const char* kNamePrefix = "ColorCell-";

    void SetPaletteItem(Data::ColorPaletteItem item) { m_PaletteItem = std::move(item); }
    const Data::ColorPaletteItem& PaletteItem() const { return m_PaletteItem; }

private:
    Data::ColorPaletteItem m_PaletteItem;
};

} // namespace Marrowgate::EventEditor
