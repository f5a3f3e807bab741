#include "ui/controls/SeparateLineWithLabel.h"

#include "engine/layout/ILayoutElement.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "ui/Theme.h"

namespace Talvorn::Ui {

void SeparateLineWithLabel::Awake() {
    EnsureBuilt();
}

void SeparateLineWithLabel::EnsureBuilt() {
    if (m_Label != nullptr) {
        return;
    }
    const auto line = [this](const char* name) {
        auto& image = AddChild<Engine::Image>(name);
        image.SetColor(Theme::Hairline);
        image.SetRaycastTarget(false);
        return &image;
    };
    m_LineLeft = line("LineLeft");
    m_Label = &AddChild<Engine::TextLabel>("Label");
    m_Label->Layout().Stretch();
    m_Label->SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
    m_Label->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    m_Label->SetWrap(false);
    m_Label->SetEllipsis(true);
    Theme::Apply(*m_Label, TextStyle::RowSubtitle);
    m_Label->SetColor(Theme::TextSecondary);
    m_LineRight = line("LineRight");
    LateUpdate();
}

void SeparateLineWithLabel::Setup(std::string_view text) {
    EnsureBuilt();
    m_Label->SetText(text);
    LateUpdate();
}

std::string SeparateLineWithLabel::Text() const {
    return m_Label != nullptr ? m_Label->Text() : std::string();
}

void SeparateLineWithLabel::LateUpdate() {
    // Each line runs from its edge to the text's side, less the gap; both meet in the middle without
    // text. Placed by anchors at the middle height, so any size of the separator works.
    m_Label->CalculateLayoutInput(Engine::kHorizontal);
    const float textWidth = m_Label->Text().empty() ? 0.0f : m_Label->PreferredSize(Engine::kHorizontal);
    const float halfGap = textWidth > 0.0f ? textWidth / 2.0f + Theme::SeparatorGap : 0.0f;
    const auto place = [](Engine::Image& image, float anchorMinX, float anchorMaxX, float inLeft,
                          float inRight) {
        Engine::LayoutRect& layout = image.Layout();
        layout.SetAnchors({anchorMinX, 0.5f}, {anchorMaxX, 0.5f});
        layout.offsetMin = {inLeft, -Theme::SeparatorLine / 2.0f};
        layout.offsetMax = {-inRight, Theme::SeparatorLine / 2.0f};
    };
    place(*m_LineLeft, 0.0f, 0.5f, 0.0f, halfGap);
    place(*m_LineRight, 0.5f, 1.0f, halfGap, 0.0f);
    // A text wider than the separator leaves no line; the lines never turn inside out.
    const float half = Layout().rect.size.x / 2.0f;
    const bool room = half <= 0.0f || halfGap < half;
    m_LineLeft->SetActive(room);
    m_LineRight->SetActive(room);
}

} // namespace Talvorn::Ui
