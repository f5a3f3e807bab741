/*
 * Stacks a text input and a nested workplace row over the same area and shows one of them,
 * depending on the mode. Build has to come first, since the setters use the nested row unchecked.
 */
#include "app/ui/editor/EditEventItemLocation.h"

#include "app/ui/editor/EditEventItem.h"
#include "engine/render/InputField.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

namespace Marrowgate::EventEditor {

using Talvorn::Ui::Theme;

void EditEventItemLocation::Build(float height) {
    BuildTextRow(height, kName, "LOCATION", Theme::EditorValue.size);
    m_Workplace = &Talvorn::Ui::Build(*this).Add<EditEventItem>(kName, {0.0f, 0.0f, 1080.0f, height});
    m_Workplace->Build("OFFICE_NAME", height);
    // The callback is looked up at the tap, so it may be assigned after Build.
    m_Workplace->onClick = [this] {
        if (onClickWorkplace) {
            onClickWorkplace();
        }
    };
    SetWorkplaceMode(false);
}

void EditEventItemLocation::SetWorkplaceMode(bool workplace) {
    m_WorkplaceMode = workplace;
    Field().SetActive(!workplace);
    m_Workplace->SetActive(workplace);
}

void EditEventItemLocation::SetText(std::string_view text) {
    // Both get the text, so a later change of mode still shows it.
    SetFieldText(text);
    m_Workplace->Setup(text, true);
}

std::string EditEventItemLocation::Text() const {
    return m_WorkplaceMode ? m_Workplace->Text() : Field().Text();
}

bool EditEventItemLocation::IsEditing() const {
    return !m_WorkplaceMode && EditEventTextRow::IsEditing();
}

} // namespace Marrowgate::EventEditor
