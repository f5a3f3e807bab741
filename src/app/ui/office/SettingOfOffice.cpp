#include "app/ui/office/SettingOfOffice.h"

#include "app/ui/editor/datepicker/EditorPanelLayer.h"
#include "app/ui/office/OfficeListView.h"
#include "ui/Theme.h"
#include "ui/frame/NavigationHeader.h"

#include <utility>

namespace Marrowgate::OfficeSetting {

SettingOfOffice& SettingOfOffice::Show(std::function<void()> onEnd) {
    auto& panel = EventEditor::EditorPanelLayer::Add<SettingOfOffice>("SettingOfOffice");
    panel.Open(std::move(onEnd));
    return panel;
}

void SettingOfOffice::Open(std::function<void()> onEnd) {
    // The sheet leaves a band of the covered screen above it, so it reads as a sheet.
    const Shape shape{Talvorn::Ui::Theme::SettingsSheetTopGap, "Navigation"};
    m_List = &OpenSheet(shape).AddChild<OfficeListView>("OfficeListView");
    NavigationModalPanel::Open(*m_List, "", std::move(onEnd), shape);
    m_List->Rebuild();
}

} // namespace Marrowgate::OfficeSetting
