#pragma once

#include "app/ui/settings/EtcItem.h"
#include "app/ui/settings/SettingChanges.h"
#include "ui/frame/ViewBase.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Talvorn::Engine {
class ScrollView;
class VerticalLayoutGroup;
} // namespace Talvorn::Engine

namespace Marrowgate::Settings {

class AppVersionInfo;
class EtcMenuSubItem;

// The root of the settings menu: one group of rows for the screens that exist (workplaces and pay,
// shifts, calendar), each opening its screen on the menu's navigation stack, and the version line under
// them. The shift row (and its hairline) is hidden while there is no workplace; it is checked again
// every time the menu comes up. Rows are named "EtcItem-<item>" ("EtcItem-SETTING_OF_CALENDAR").
class EtcMenuView : public Talvorn::Ui::ViewBase {
public:
    // Raised after a row has opened its screen.
    std::function<void(EtcItem)> m_OnClickItem;

    static EtcMenuView& Create(Talvorn::Engine::ScreenObject& parent,
                               std::shared_ptr<SettingChanges> changes);

    std::string GetTitle() override;
    void ViewWillAppear() override;

    // Checks which rows apply now (the shift row needs a workplace).
    void Setup();
    void OnClickMenuItem(EtcItem item);

    // The row of an item; null for an item the menu does not list.
    EtcMenuSubItem* Row(EtcItem item) const;

private:
    void Build();

    std::shared_ptr<SettingChanges> m_Changes;
    std::map<EtcItem, EtcMenuSubItem*> m_Rows; // children, owned by the tree
    AppVersionInfo* m_Version = nullptr;
};

} // namespace Marrowgate::Settings
