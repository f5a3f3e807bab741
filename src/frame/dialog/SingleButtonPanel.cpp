/*
 * Builds a separator and one bold button, then keeps handles to the button and its title for later
 * changes.
 */
#include "frame/dialog/SingleButtonPanel.h"

namespace Marrowgate::Dialog {

void SingleButtonPanel::Build(const ButtonHandlers& handlers) {
    AddSeparator(*this, "Separator", false);
    DialogButton& positive = AddButton(*this, kPositiveButtonName, handlers.positive);
    positive.SetTitleBold(true);
    m_PositiveButton = Talvorn::Engine::Ref<DialogButton>::From(positive);
    m_PositiveButtonTitle = TitleOf(positive);
}

void SingleButtonPanel::SetPositiveButton(std::string_view title, bool destructive) {
    static_cast<void>(destructive);
    if (DialogButton* button = m_PositiveButton.Get()) {
        button->SetTitle(title);
        // Passes false whatever the caller asked for, so a destructive request does not change the
        // title's colour here.
        button->SetTitleColor(TitleColor(false));
    }
}

} // namespace Marrowgate::Dialog
