/*
 * Show adds the modal to the parent PanelParent finds, or logs an error and returns null without
 * calling onEnd. Setup creates the shift list first, because Open takes it as the root view, here
 * with an empty title.
 */
#include "app/ui/shift/SettingOfShift.h"

#include "app/ui/editor/lists/PanelParent.h"
#include "app/ui/shift/ShiftListView.h"
#include "base/Log.h"
#include "ui/frame/NavigationHeader.h"

namespace Marrowgate::ShiftSetting {

SettingOfShift* SettingOfShift::Show(std::function<void()> onEnd) {
    Talvorn::Engine::ScreenObject* parent = EventEditor::PanelParent::Find();
    if (parent == nullptr) {
        Talvorn::Base::Log::Error("[SettingOfShift.Show] no screen to show the panel on");
        return nullptr;
    }
    auto& panel = parent->AddChild<SettingOfShift>(kObjectName);
    panel.Setup(std::move(onEnd));
    return &panel;
}

void SettingOfShift::Setup(std::function<void()> onEnd) {
    m_List = &ShiftListView::Create(*this);
    Open(*m_List, "", std::move(onEnd));
}

} // namespace Marrowgate::ShiftSetting
