/*
 * Builds a read-only settings row: a localized title, a right-aligned value and a hairline below
 * them. Build must come before SetValue and Value, which use the label it creates, and the value
 * stays empty until SetValue is called.
 */
#include "app/ui/editor/TextTitleItem.h"

#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "ui/Builder.h"
#include "ui/LocalizedLabel.h"
#include "ui/Theme.h"

namespace Marrowgate::EventEditor {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

void TextTitleItem::Build(std::string_view titleKey, float height) {
    Layout().element.preferredHeight = height;
    const float margin = Theme::PanelMargin;
    // Title and value share the space between the margins equally. With a margin of 40 each gets
    // 500: the title from 40 to 540, the value from 540 to 1040. Longer texts end in an ellipsis.
    const float half = (1080.0f - 2 * margin) / 2.0f;
    auto& title = Ui::Build(*this).AddLocalizedLabel("Title", {margin, 0.0f, half, height},
                                                     std::string(titleKey), Ui::TextStyle::RowTitle);
    title.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    title.SetEllipsis(true);
    m_Value =
        &Ui::Build(*this).AddLabel("Value", {margin + half, 0.0f, half, height}, "", Ui::TextStyle::RowTitle);
    m_Value->SetColor(Theme::TextSecondary);
    m_Value->SetAlignment(Engine::TextLabel::HorizontalAlignment::Right);
    m_Value->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    m_Value->SetEllipsis(true);
    // Starts at the margin but runs on to the right edge.
    auto& line = Ui::Build(*this).Add<Engine::Image>(
        "Line", {margin, height - Theme::SeparatorLine, 1080.0f - margin, Theme::SeparatorLine});
    line.SetColor(Theme::Hairline);
    line.SetRaycastTarget(false);
}

void TextTitleItem::SetValue(std::string_view text) {
    m_Value->SetText(text);
}

const std::string& TextTitleItem::Value() const {
    return m_Value->Text();
}

} // namespace Marrowgate::EventEditor
