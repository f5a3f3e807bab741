#include "app/ui/editor/EditEventItemTitle.h"

#include "engine/render/Image.h"
#include "engine/render/InputField.h"
#include "platform/TextSource.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

namespace Marrowgate::EventEditor {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

void EditEventItemTitle::Build(float height) {
    Layout().element.preferredHeight = height;
    const float margin = Theme::PanelMargin;
    m_Background = &Ui::Build(*this).Add<Engine::Image>("Background", {0.0f, 0.0f, 1080.0f, height});
    m_Background->SetColor(Theme::Background);
    m_Background->SetRaycastTarget(false);
    m_Field = &Ui::Build(*this).AddInputField(kFieldName, {margin - Theme::SeparatorGap, Theme::SeparatorGap,
                                                           1080.0f - 2 * margin + 2 * Theme::SeparatorGap,
                                                           height - 2 * Theme::SeparatorGap});
    m_Field->SetColor(Engine::Color::Clear());
    m_Field->SetFontSize(Theme::EditorPeriodMain.size);
    m_Field->SetPadding(Theme::SeparatorGap);
    m_Field->SetPlaceholder(Talvorn::Platform::TextSource::GetLocalizedString("TITLE"));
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

void EditEventItemTitle::SetText(std::string_view text) {
    m_Field->SetText(text);
    // An unfocused field shows the start of a long text.
    m_Field->Model().SetCaret(0);
}

const std::string& EditEventItemTitle::Text() const {
    return m_Field->Text();
}

void EditEventItemTitle::Update() {
    if (m_Background != nullptr && m_Field != nullptr) {
        const Engine::Color color = m_Field->IsFocused() ? Theme::EditorRowHighlight : Theme::Background;
        if (!(m_Background->GetColor() == color)) {
            m_Background->SetColor(color);
        }
    }
}

} // namespace Marrowgate::EventEditor
