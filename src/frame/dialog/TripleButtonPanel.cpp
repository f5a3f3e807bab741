/*
 * Stacks three buttons, each below its own separator, and passes later titles on to them. The
 * buttons are added straight to the panel, without a row between. Build fills the handles that the
 * setters test, so a title set before it is dropped.
 */
#include "frame/dialog/TripleButtonPanel.h"

namespace Marrowgate::Dialog {

void TripleButtonPanel::Build(const ButtonHandlers& handlers) {
    AddSeparator(*this, "Separator", false);
    DialogButton& positive = AddButton(*this, kPositiveButtonName, handlers.positive);
    positive.SetTitleBold(true);
    // Children are added from top to bottom, so moving these calls would reorder the buttons on
    // screen.
    AddSeparator(*this, "Separator2", false);
    DialogButton& neutral = AddButton(*this, kNeutralButtonName, handlers.neutral);
    AddSeparator(*this, "Separator3", false);
    DialogButton& negative = AddButton(*this, kNegativeButtonName, handlers.negative);
    m_PositiveButton = Talvorn::Engine::Ref<DialogButton>::From(positive);
    m_NeutralButton = Talvorn::Engine::Ref<DialogButton>::From(neutral);
    m_NegativeButton = Talvorn::Engine::Ref<DialogButton>::From(negative);
    m_PositiveButtonTitle = TitleOf(positive);
    m_NeutralButtonTitle = TitleOf(neutral);
    m_NegativeButtonTitle = TitleOf(negative);
}

void TripleButtonPanel::SetPositiveButton(std::string_view title, bool destructive) {
    // Only the positive button carries this flag; the other two setters leave the title colour
    // alone.
    m_Destructive = destructive;
    if (DialogButton* button = m_PositiveButton.Get()) {
        button->SetTitle(title);
        button->SetTitleColor(TitleColor(destructive));
    }
}

void TripleButtonPanel::SetNegativeButton(std::string_view title) {
    if (DialogButton* button = m_NegativeButton.Get()) {
        button->SetTitle(title);
    }
}

void TripleButtonPanel::SetNeutralButton(std::string_view title) {
    if (DialogButton* button = m_NeutralButton.Get()) {
        button->SetTitle(title);
    }
}

} // namespace Marrowgate::Dialog
