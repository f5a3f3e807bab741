#pragma once

#include "app/ui/settings/SettingChanges.h"
#include "ui/frame/NavigationModalPanel.h"

#include <functional>
#include <memory>

namespace Marrowgate::Settings {

class EtcMenuView;

// The settings menu: a full-height modal with a navigation stack rooted at EtcMenuView. The bottom bar
// button (and Escape, Alt+Left, the mouse's back button) reads "Close" at the menu and closes it, "Back"
// while a screen is pushed and goes back one screen. Once the menu is gone, onEnd gets what the screens
// changed, so the month view can show it.
class EtcMenu : public Talvorn::Ui::NavigationModalPanel {
public:
    static constexpr const char* kObjectName = "EtcMenu";
    using OnEnd = std::function<void(const SettingChanges&)>;

    // Opens the menu over the current screen; null when there is no screen to show it on.
    static EtcMenu* Show(OnEnd onEnd);
    void Setup(OnEnd onEnd);

    EtcMenuView& MenuView() const { return *m_View; }
    const SettingChanges& Changes() const { return *m_Changes; }

private:
    EtcMenuView* m_View = nullptr; // owned by the header
    std::shared_ptr<SettingChanges> m_Changes = std::make_shared<SettingChanges>();
};

} // namespace Marrowgate::Settings
