/*
 * Keeps one shared set of panels in a function-local static, created on first use and replaced
 * whole by SetCurrent.
 */
#include "app/ui/editor/EditEventPanels.h"

namespace Marrowgate::EventEditor {

namespace {
EditEventPanels& Slot() {
    static EditEventPanels panels;
    return panels;
}
} // namespace

const EditEventPanels& EditEventPanels::Current() {
    return Slot();
}

void EditEventPanels::SetCurrent(EditEventPanels panels) {
    Slot() = std::move(panels);
}

} // namespace Marrowgate::EventEditor
