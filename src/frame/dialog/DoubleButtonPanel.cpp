/*
 * Builds a separator with a row of two buttons below it, and passes later titles on to them. Build
 * must run first, because the setters skip a button whose handle is still empty.
 */
#include "frame/dialog/DoubleButtonPanel.h"

#include "engine/layout/LinearLayoutGroup.h"

namespace Marrowgate::Dialog {

void DoubleButtonPanel::Build(const ButtonHandlers& handlers) {
    AddSeparator(*this, "Separator", false);
    auto& row = AddChild<Talvorn::Engine::HorizontalLayoutGroup>("Row");
    row.controlChildWidth = true;
    row.controlChildHeight = true;
    // Spare width goes by each child's flexible size, which is 1 for a DialogButton, so the two
    // buttons get equal shares.
    row.forceExpandWidth = false;
    row.forceExpandHeight = true;
    DialogButton& negative = AddButton(row, kNegativeButtonName, handlers.negative);
    AddSeparator(row, "Divider", true);
    DialogButton& positive = AddButton(row, kPositiveButtonName, handlers.positive);
    positive.SetTitleBold(true);
    m_NegativeButton = Talvorn::Engine::Ref<DialogButton>::From(negative);
    m_PositiveButton = Talvorn::Engine::Ref<DialogButton>::From(positive);
    m_NegativeButtonTitle = TitleOf(negative);
    m_PositiveButtonTitle = TitleOf(positive);
}

void DoubleButtonPanel::SetPositiveButton(std::string_view title, bool destructive) {
    // Kept even when there is no button to colour, since IsPositiveDestructive reports it.
    m_Destructive = destructive;
    if (DialogButton* button = m_PositiveButton.Get()) {
        button->SetTitle(title);
        button->SetTitleColor(TitleColor(destructive));
    }
}

void DoubleButtonPanel::SetNegativeButton(std::string_view title) {
    if (DialogButton* button = m_NegativeButton.Get()) {
        button->SetTitle(title);
    }
}

} // namespace Marrowgate::Dialog
