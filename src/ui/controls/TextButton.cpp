/*
 * Leaves only the coloured text visible and turns the click hook into an event.
 */
#include "ui/controls/TextButton.h"

#include "ui/Theme.h"

namespace Talvorn::Ui {

TextButton::TextButton() {
    SetBackgroundColor(Engine::Color::Clear());
    SetContentColor(Theme::Accent);
}

void TextButton::OnClick() {
    onClicked.Invoke();
}

} // namespace Talvorn::Ui
