/*
 * Opens the settings menu on the current panel parent and, at its end, hands the collected changes
 * to the caller. Without a parent, Show returns null and onEnd is never called.
 */
#include "app/ui/settings/EtcMenu.h"

#include "app/ui/editor/lists/PanelParent.h"
#include "app/ui/settings/EtcMenuView.h"
#include "base/Log.h"
#include "ui/frame/NavigationHeader.h"

#include <utility>

namespace Marrowgate::Settings {

EtcMenu* EtcMenu::Show(OnEnd onEnd) {
    Talvorn::Engine::ScreenObject* parent = EventEditor::PanelParent::Find();
    if (parent == nullptr) {
        Talvorn::Base::Log::Error("[EtcMenu.Show] no screen to show the menu on");
        return nullptr;
    }
    auto& menu = parent->AddChild<EtcMenu>(kObjectName);
    menu.Setup(std::move(onEnd));
    return &menu;
}

void EtcMenu::Setup(OnEnd onEnd) {
    m_View = &EtcMenuView::Create(*this, m_Changes);
    // The end callback holds the same changes object the view writes to, so it reports the final
    // state.
    Open(*m_View, "", [changes = m_Changes, end = std::move(onEnd)] {
        if (end) {
            end(*changes);
        }
    });
}

} // namespace Marrowgate::Settings
