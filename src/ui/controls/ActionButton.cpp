/*
 * Searches for its label at each retitle and keeps no pointer, so a label added later still
 * counts.
 */
#include "ui/controls/ActionButton.h"

#include "engine/render/TextLabel.h"

namespace Talvorn::Ui {

void ActionButton::SetTitle(std::string_view text) {
    if (auto* label = GetInChildren<Engine::TextLabel>()) {
        label->SetText(text);
    }
}

void ActionButton::OnClick() {
    onClicked.Invoke();
}

} // namespace Talvorn::Ui
