/*
 * Shows the choices of a setting as a sheet of rows and reports the one picked. Show finds a
 * parent for the panel and hands the parameters to Setup, which builds the sheet, adds a cell per
 * choice and opens it. Both ways out go through Close, with the caller's callback run from the
 * handler given to it.
 */
#include "app/ui/settings/SettingListPanel.h"

#include "app/ui/editor/lists/PanelParent.h"
#include "app/ui/settings/DisplayHolidayStyleCell.h"
#include "base/Log.h"
#include "engine/render/ScrollView.h"

#include <utility>

namespace Marrowgate::Settings {

SettingListPanel* SettingListPanel::Show(Param param) {
    Talvorn::Engine::ScreenObject* parent = EventEditor::PanelParent::Find();
    if (parent == nullptr) {
        Talvorn::Base::Log::Error("[SettingListPanel.Show] no screen to show the list on");
        return nullptr;
    }
    auto& panel = parent->AddChild<SettingListPanel>(kObjectName);
    panel.Setup(std::move(param));
    return &panel;
}

void SettingListPanel::Setup(Param param) {
    // Stored first, since the sheet, the cells and the later callbacks all read from m_Param.
    m_Param = std::move(param);
    BuildSheet(m_Param.m_GuideMessage, static_cast<int>(m_Param.m_ItemStrings.size()));
    for (std::size_t i = 0; i < m_Param.m_ItemStrings.size(); ++i) {
        const std::string& text = m_Param.m_ItemStrings[i];
        const std::string name = kCellPrefix + std::to_string(i);
        // Compared by text, not by index, so choices with the same text would all be checked.
        const bool checked = text == m_Param.m_CheckedString;
        if (m_Param.m_HolidayStylePictures) {
            auto& cell = AddCell<DisplayHolidayStyleCell>(name);
            cell.SetupCell(static_cast<int>(i), text, checked);
            // The row's index doubles as the style's number, so the choices must be given in the
            // order of the styles.
            cell.SetStyle(static_cast<int>(i));
        } else {
            AddCell<EventEditor::ChoiceListCell>(name).SetupCell(static_cast<int>(i), text, checked);
        }
    }
    List().SetOffset({0.0f, 0.0f});
    Open();
}

void SettingListPanel::OnClickCell(int index) {
    // An index outside the list is ignored and the panel stays open.
    if (index < 0 || index >= static_cast<int>(m_Param.m_ItemStrings.size())) {
        return;
    }
    // Only the index is captured; the text is read from m_Param when the handler runs.
    Close([this, index] {
        if (m_Param.m_OnSelectCell) {
            m_Param.m_OnSelectCell(m_Param.m_ItemStrings[static_cast<std::size_t>(index)], index);
        }
    });
}

void SettingListPanel::OnClickBottomBarButton() {
    Close([this] {
        if (m_Param.m_OnClose) {
            m_Param.m_OnClose();
        }
    });
}

} // namespace Marrowgate::Settings
