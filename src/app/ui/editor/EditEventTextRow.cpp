/*
 * Builds the row from a background image, a transparent input field and a hairline, and recolours
 * the background in Update when the field gains or loses focus. BuildTextRow has to run before
 * SetFieldText, which uses the field unchecked; IsEditing and Update cope with a row that is not
 * built yet.
 */
#include "app/ui/editor/EditEventTextRow.h"

#include "engine/render/Image.h"
#include "engine/render/InputField.h"
#include "platform/TextSource.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

namespace Marrowgate::EventEditor {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

void EditEventTextRow::BuildTextRow(float height, const char* fieldName, const char* placeholderKey,
                                    float fontSize) {
    Layout().element.preferredHeight = height;
    const float margin = Theme::PanelMargin;
    m_Background = &Ui::Build(*this).Add<Engine::Image>("Background", {0.0f, 0.0f, 1080.0f, height});
    m_Background->SetColor(Theme::Background);
    m_Background->SetRaycastTarget(false);
    // The box starts one SeparatorGap left of the margin and the padding adds that gap back, so
    // the text begins on the margin.
    m_Field = &Ui::Build(*this).AddInputField(fieldName, {margin - Theme::SeparatorGap, Theme::SeparatorGap,
                                                          1080.0f - 2 * margin + 2 * Theme::SeparatorGap,
                                                          height - 2 * Theme::SeparatorGap});
    m_Field->SetColor(Engine::Color::Clear());
    m_Field->SetFontSize(fontSize);
    m_Field->SetPadding(Theme::SeparatorGap);
    m_Field->SetPlaceholder(Talvorn::Platform::TextSource::GetLocalizedString(placeholderKey));
    // onEndEdit is looked up when the edit ends, so it can be assigned after the row is built.
    m_Field->onEndEdit = [this](const std::string& text) {
        if (onEndEdit) {
            onEndEdit(text);
        }
    };
    auto& line = Ui::Build(*this).Add<Engine::Image>(
        "Line", {margin, height - Theme::SeparatorLine, 1080.0f - margin, Theme::SeparatorLine});
    line.SetColor(Theme::Hairline);
    line.SetRaycastTarget(false);
}

void EditEventTextRow::SetFieldText(std::string_view text) {
    m_Field->SetText(text);
    m_Field->Model().SetCaret(0);
}

bool EditEventTextRow::IsEditing() const {
    return m_Field != nullptr && m_Field->IsFocused();
}

void EditEventTextRow::Update() {
    if (m_Background == nullptr) {
        return;
    }
    const Engine::Color color = IsEditing() ? Theme::EditorRowHighlight : Theme::Background;
    // Writes the colour only when it differs, so an idle row makes no SetColor call.
    if (!(m_Background->GetColor() == color)) {
        m_Background->SetColor(color);
    }
}

} // namespace Marrowgate::EventEditor
