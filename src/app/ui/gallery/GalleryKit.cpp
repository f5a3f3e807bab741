/*
 * Holds the layout arithmetic that the gallery's pages share. A PageColumn keeps a running y: each
 * Entry puts its caption there, hands back the rectangle below it and moves the y on, so the order
 * of the calls is the order down the page. The column helpers split the same grid width sideways,
 * for controls that share a row.
 */
#include "app/ui/gallery/GalleryKit.h"

#include "engine/ScreenObject.h"
#include "engine/render/TextLabel.h"
#include "platform/TextSource.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

namespace Talvorn::App::Gallery {

std::string Text(std::string_view key) {
    return Platform::TextSource::GetLocalizedString(key);
}

Engine::TopLeftRect PageColumn::Entry(std::string_view name, std::string_view caption, float height,
                                      float captionWidth) {
    Caption(m_Content, name, caption, {kMargin, m_Y, captionWidth, kCaptionHeight});
    const Engine::TopLeftRect control{kMargin, m_Y + kCaptionHeight + kCaptionGap, kWidth, height};
    // With y at 24 and a height of 100, the control starts at 24 + 50 + 12 = 86 and the next
    // caption at 86 + 100 + 44 = 230.
    m_Y = control.y + height + kEntryGap;
    return control;
}

Engine::TextLabel& PageColumn::Caption(Engine::ScreenObject& parent, std::string_view name,
                                       std::string_view caption, const Engine::TopLeftRect& rect) {
    auto& label =
        Ui::Build(parent).AddLabel("Caption" + std::string(name), rect, caption, Ui::TextStyle::RowSubtitle);
    label.SetColor(Ui::Theme::TextSecondary);
    label.SetWrap(false);
    label.SetEllipsis(true);
    label.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    return label;
}

// `count` must be at least 1, as it is the divisor. Two columns with a gap of 30 are (960 - 30) /
// 2 = 465 wide, and the second starts at 60 + 465 + 30 = 555.
float ColumnWidth(int count, float gap) {
    return (kWidth - gap * static_cast<float>(count - 1)) / static_cast<float>(count);
}

float ColumnX(int index, int count, float gap) {
    return kMargin + static_cast<float>(index) * (ColumnWidth(count, gap) + gap);
}

Engine::ScreenObject& ScreenRootOf(Engine::ScreenObject& node) {
    Engine::ScreenObject* root = &node;
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    return *root;
}

} // namespace Talvorn::App::Gallery
