/*
 * Hosts the shift editor in a modal for a shift that does not exist yet, and stores the shift when
 * the editor saves. Show creates the panel, Setup the editor.
 */
#include "app/ui/shift/AddNewShiftPanel.h"

#include "app/ui/editor/lists/PanelParent.h"
#include "app/ui/shift/EditShiftView.h"
#include "base/Log.h"
#include "data/Database.h"
#include "engine/Ref.h"
#include "savedata/eSaveFile.h"
#include "ui/frame/NavigationHeader.h"

namespace Marrowgate::ShiftSetting {

// With no screen to show it on, the result is null and onEnd does not run.
AddNewShiftPanel* AddNewShiftPanel::Show(std::function<void()> onEnd) {
    Talvorn::Engine::ScreenObject* parent = EventEditor::PanelParent::Find();
    if (parent == nullptr) {
        Talvorn::Base::Log::Error("[AddNewShiftPanel.Show] no screen to show the panel on");
        return nullptr;
    }
    auto& panel = parent->AddChild<AddNewShiftPanel>(kObjectName);
    panel.Setup(std::move(onEnd));
    return &panel;
}

void AddNewShiftPanel::Setup(std::function<void()> onEnd) {
    // The save handler holds a reference that can turn null instead of `this`, so it can tell when
    // the panel is gone.
    auto ref = Talvorn::Engine::Ref<AddNewShiftPanel>::From(*this);
    m_Editor = &EditShiftView::CreateNew(*this, EditShiftView::NewShift(), [ref](Data::Shift& shift) {
        // With no database loaded nothing is stored, but the panel still closes.
        if (Data::Database::IsLoaded()) {
            Data::Database::localData().AddNewShift(shift);
            Data::Database::Save(SaveData::eSaveFile::LocalData);
        }
        if (AddNewShiftPanel* panel = ref.Get()) {
            panel->Close();
        }
    });
    Open(*m_Editor, "", std::move(onEnd));
}

} // namespace Marrowgate::ShiftSetting
