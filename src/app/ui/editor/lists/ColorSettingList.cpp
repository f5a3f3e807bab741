/*
 * Fills a choice sheet with the palette colours that come after the first m_PaletteColorNum and
 * reports one choice or a cancellation. Show creates the panel under the current screen and Setup
 * builds the rows, keeping a pointer to each in m_ColorCells. Row indices count from the first
 * listed colour, so a tap is resolved through the palette item stored in the cell. Both outcomes
 * go through Close, which lets just the first one report.
 */
#include "app/ui/editor/lists/ColorSettingList.h"

#include "app/ui/editor/lists/PanelParent.h"
#include "base/Log.h"
#include "color/ColorTable.h"
#include "data/Database.h"
#include "ui/ColorConversion.h"
#include "ui/Theme.h"

#include <algorithm>
#include <utility>

namespace Marrowgate::EventEditor {

namespace {

// The store's colour table; the one of the assets before the store has loaded (the gallery).
const Data::ColorTable& Table() {
    if (Data::Database::IsLoaded()) {
        return Data::Database::colorTable();
    }
    // Loaded on the first call that finds no store and kept from then on; once the store is
    // loaded, calls return its table instead.
    static const Data::ColorTable table = Data::ColorTable::Load();
    return table;
}

} // namespace

void ColorSettingList::Show(Param param) {
    Talvorn::Engine::ScreenObject* parent = PanelParent::Find();
    // Without a parent no panel is made, and neither callback runs.
    if (parent == nullptr) {
        Talvorn::Base::Log::Error("[ColorSettingList.Show] no screen to show the list on");
        return;
    }
    parent->AddChild<ColorSettingList>("ColorSettingList").Setup(std::move(param));
}

void ColorSettingList::Setup(Param param) {
    // Moved in first, because the palette below is read from the member and the callbacks must
    // last until the panel closes.
    m_Param = std::move(param);
    const Data::ColorTable& table = Table();
    const std::vector<Data::ColorPaletteItem>& items = m_Param.m_ColorPalette.items();
    // Held between 0 and the palette size, so the subtraction below cannot wrap. With 12 items and
    // 8 already shown, rows 0 to 3 stand for items 8 to 11; with 20 already shown, the list is
    // empty.
    const std::size_t first =
        std::min(static_cast<std::size_t>(std::max(m_Param.m_PaletteColorNum, 0)), items.size());
    BuildSheet("COLOR", static_cast<int>(items.size() - first));
    for (std::size_t i = first; i < items.size(); ++i) {
        const Data::ColorPaletteItem& item = items[i];
        const int index = static_cast<int>(m_ColorCells.size());
        auto& cell = AddCell<ColorSettingListCell>(ColorSettingListCell::kNamePrefix + std::to_string(index));
        cell.SetupCell(index, item.GetLabelString(table), item.colorID == m_Param.m_SelectedColorID);
        cell.SetTitleColor(item.IsNamed() ? Talvorn::Ui::Theme::TextPrimary
                                          : Talvorn::Ui::Theme::TextSecondary);
        cell.SetCircleColor(Talvorn::Ui::ToEngineColor(table.GetColor(item.colorID)));
        cell.SetPaletteItem(item);
        m_ColorCells.push_back(&cell);
    }
    Open();
}

void ColorSettingList::OnClickCell(int index) {
    if (index < 0 || index >= static_cast<int>(m_ColorCells.size())) {
        return;
    }
    const int colorId = m_ColorCells[static_cast<std::size_t>(index)]->PaletteItem().colorID;
    Close([this, colorId] {
        if (m_Param.m_OnSelectColor) {
            m_Param.m_OnSelectColor(colorId);
        }
    });
}

// The back keys come here too, through the base class's OnBack.
void ColorSettingList::OnClickBottomBarButton() {
    Close([this] {
        if (m_Param.m_OnCancel) {
            m_Param.m_OnCancel();
        }
    });
}

} // namespace Marrowgate::EventEditor
