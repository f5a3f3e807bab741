/*
 * Lays out one settings row in a 1080-wide space: a localized title, a text input beside it and a
 * hairline along the bottom edge. Build creates the children and has to run first, because SetText
 * and Text go straight to the field it makes.
 */
#include "app/ui/editor/InputFieldItem.h"

#include "engine/render/Image.h"
#include "engine/render/InputField.h"
#include "engine/render/TextLabel.h"
#include "ui/Builder.h"
#include "ui/LocalizedLabel.h"
#include "ui/Theme.h"

namespace Marrowgate::EventEditor {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

void InputFieldItem::Build(std::string_view titleKey, std::string_view placeholder, float height) {
    Layout().element.preferredHeight = height;
    const float margin = Theme::PanelMargin;
    // The title takes 45% of the width between the margins. With a margin of 40 that is 1000 *
    // 0.45 = 450, so the field starts at 490 plus the gap.
    const float titleWidth = (1080.0f - 2 * margin) * 0.45f;
    auto& title = Ui::Build(*this).AddLocalizedLabel("Title", {margin, 0.0f, titleWidth, height},
                                                     std::string(titleKey), Ui::TextStyle::RowTitle);
    title.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    title.SetEllipsis(true);
    m_Title = &title;
    const float fieldLeft = margin + titleWidth + Theme::SeparatorGap;
    m_Field = &Ui::Build(*this).AddInputField(
        "Field",
        {fieldLeft, Theme::SeparatorGap, 1080.0f - margin - fieldLeft, height - 2 * Theme::SeparatorGap});
    m_Field->SetPlaceholder(placeholder);
    // Looks up the row's own callback when an edit ends, so it may be set after Build or left
    // empty.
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

void InputFieldItem::SetText(std::string_view text) {
    m_Field->SetText(text);
}

const std::string& InputFieldItem::Text() const {
    return m_Field->Text();
}

} // namespace Marrowgate::EventEditor
