/*
 * Keeps the minutes step and its "5" or "1" text in line by changing both in Setup, which Awake, a
 * tap and outside callers share.
 */
#include "app/ui/editor/period/PickerIntervalButton.h"

#include "engine/render/TextLabel.h"
#include "ui/Theme.h"

namespace Marrowgate::EventEditor {

using Talvorn::Ui::Theme;

void PickerIntervalButton::Awake() {
    Button::Awake();
    SetCornerRadius(Theme::EditorRowRadius);
    SetBackgroundColor(Theme::GroupedBackground);
    SetContentColor(Theme::Accent);
    Setup(m_IntervalIs5);
}

void PickerIntervalButton::Setup(bool intervalIs5) {
    m_IntervalIs5 = intervalIs5;
    SetText(intervalIs5 ? "5" : "1");
    if (Talvorn::Engine::TextLabel* label = Label()) {
        label->SetBold(true);
    }
}

void PickerIntervalButton::OnClick() {
    Setup(!m_IntervalIs5);
    // A tap on "5" passes false here; Setup called from outside raises nothing.
    if (onChanged) {
        onChanged(m_IntervalIs5);
    }
}

} // namespace Marrowgate::EventEditor
