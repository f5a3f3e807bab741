/*
 * Show finds a parent through PanelParent, adds the panel there and runs Setup; with no parent it
 * logs an error and returns null, and onEnd is not called. Setup builds the editor before passing
 * it to Open, and on a save the panel closes first and the stamp runs after it.
 */
#include "app/ui/shift/EnterManuallyShiftPanel.h"

#include "app/ui/editor/lists/PanelParent.h"
#include "app/ui/shift/EditShiftView.h"
#include "base/Log.h"
#include "engine/Ref.h"
#include "platform/TextSource.h"
#include "salary/Shift.h"
#include "ui/frame/NavigationHeader.h"

namespace Marrowgate::ShiftSetting {

EnterManuallyShiftPanel* EnterManuallyShiftPanel::Show(Talvorn::Platform::DateTime day,
                                                       std::function<void()> onEnd, Stamp stamp) {
    Talvorn::Engine::ScreenObject* parent = EventEditor::PanelParent::Find();
    if (parent == nullptr) {
        Talvorn::Base::Log::Error("[EnterManuallyShiftPanel.Show] no screen to show the panel on");
        return nullptr;
    }
    auto& panel = parent->AddChild<EnterManuallyShiftPanel>(kObjectName);
    panel.Setup(day, std::move(onEnd), std::move(stamp));
    return &panel;
}

void EnterManuallyShiftPanel::Setup(Talvorn::Platform::DateTime day, std::function<void()> onEnd,
                                    Stamp stamp) {
    Data::Shift shift = EditShiftView::NewShift();
    // `period` is a copy, so moving its start to `day` has no effect on the shift until SetupDate
    // writes it back. This has to come before the shift is moved into the editor.
    Data::Period period = shift.eventData.period();
    period.ShiftByStartDate(day.Year(), day.Month(), day.Day());
    shift.eventData.SetupDate(period);
    auto ref = Talvorn::Engine::Ref<EnterManuallyShiftPanel>::From(*this);
    // The save action reaches the panel through a Ref and tests it, so the stamp does not depend
    // on the panel still being there.
    m_Editor = &EditShiftView::CreateNew(*this, std::move(shift), [ref, stamp](Data::Shift& edited) {
        EnterManuallyShiftPanel* panel = ref.Get();
        if (panel != nullptr) {
            panel->Close();
        }
        if (stamp) {
            stamp(edited);
        }
    });
    Open(*m_Editor, Talvorn::Platform::TextSource::GetLocalizedString("ENTER_MANUALLY"), std::move(onEnd));
}

} // namespace Marrowgate::ShiftSetting
