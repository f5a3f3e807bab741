#pragma once

#include "app/ui/editor/lists/ChoiceListPanel.h"
#include "app/ui/editor/lists/ColorSettingListCell.h"
#include "color/ColorPalette.h"

#include <functional>
#include <vector>

namespace Marrowgate::EventEditor {

// The colours of a palette beyond those an editor shows as circles: one row per palette item from
// position m_PaletteColorNum on, in palette order, the chosen colour checked. A tap reports the
// item's colour identifier and closes the list; the bottom bar button and the back keys cancel.
class ColorSettingList : public ChoiceListPanel {
public:
    struct Param {
        Data::ColorPalette m_ColorPalette;
        int m_SelectedColorID = 0;
        // How many palette colours the editor already shows as circles.
        int m_PaletteColorNum = 0;
        std::function<void(int colorId)> m_OnSelectColor;
        std::function<void()> m_OnCancel;
    };

    // Opens the list over the current screen.
    static void Show(Param param);

    void Setup(Param param);

protected:
    void OnClickCell(int index) override;
    void OnClickBottomBarButton() override;

private:
    std::vector<ColorSettingListCell*> m_ColorCells;
    Param m_Param;
};

} // namespace Marrowgate::EventEditor
