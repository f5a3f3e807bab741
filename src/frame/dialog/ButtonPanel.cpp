/*
 * Gives the dialog's button panels their shared parts: a column whose children fill its width,
 * hairline separators, and buttons that start untitled with their click handler in place. The
 * fields hold references to the buttons and their title labels, so that titles can be set after
 * the buttons are made.
 */
#include "frame/dialog/ButtonPanel.h"

#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "ui/ColorConversion.h"
#include "ui/Theme.h"

#include <utility>

namespace Marrowgate::Dialog {

using Talvorn::Ui::Theme;

ButtonPanel::ButtonPanel() {
    controlChildWidth = true;
    controlChildHeight = true;
    forceExpandWidth = true;
    forceExpandHeight = false;
}

Talvorn::Engine::Image& ButtonPanel::AddSeparator(Talvorn::Engine::ScreenObject& parent, std::string name,
                                                  bool betweenColumns) {
    auto& line = parent.AddChild<Talvorn::Engine::Image>(std::move(name));
    line.SetColor(Theme::Hairline);
    line.SetRaycastTarget(false);
    auto& element = line.Layout().element;
    // The thickness goes on the axis the parent lays out along: width in a row, height in a
    // column.
    if (betweenColumns) {
        element.minWidth = Theme::DialogSeparator;
        element.preferredWidth = Theme::DialogSeparator;
        // Takes no share of the row's spare width, which is left to the buttons.
        element.flexibleWidth = 0.0f;
    } else {
        element.minHeight = Theme::DialogSeparator;
        element.preferredHeight = Theme::DialogSeparator;
    }
    return line;
}

DialogButton& ButtonPanel::AddButton(Talvorn::Engine::ScreenObject& parent, std::string name,
                                     std::function<void()> onClick) {
    auto& button = parent.AddChild<DialogButton>(std::move(name));
    button.onClick = std::move(onClick);
    button.SetTitle("");
    return button;
}

Talvorn::Engine::Color ButtonPanel::TitleColor(bool destructive) const {
    return destructive ? Talvorn::Ui::ToEngineColor(m_SystemColors.GetColor(Data::ColorName::RED))
                       : Theme::Accent;
}

Talvorn::Engine::Ref<Talvorn::Engine::TextLabel> ButtonPanel::TitleOf(DialogButton& button) {
    return Talvorn::Engine::Ref<Talvorn::Engine::TextLabel>::From(button.Label());
}

} // namespace Marrowgate::Dialog
