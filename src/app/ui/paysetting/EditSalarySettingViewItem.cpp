/*
 * Draws a row with a title and a value that share its width, and slides the whole row out to the
 * right and back. Build must come first: it creates the labels and records the row's edges, size
 * and value font size, which the later calls rely on. A new title or value goes through Arrange,
 * which divides the width again. Both slides drive ShowSlide with a share from 0 (out) to 1 (in),
 * kept in m_Shown so that a new slide starts where the last one stopped.
 */
#include "app/ui/paysetting/EditSalarySettingViewItem.h"

#include "engine/render/TextLabel.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

#include <algorithm>
#include <cmath>

namespace Marrowgate::PaySetting {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

void EditSalarySettingViewItem::Build(float width, float height) {
    if (m_Title != nullptr) {
        return;
    }
    SetCornerRadius(Theme::EditorRowRadius);
    SetBackgroundColor(Theme::GroupedBackground);
    m_Left = Layout().offsetMin.x;
    m_Right = Layout().offsetMax.x;
    auto build = Talvorn::Ui::Build(*this);
    const float titleWidth = width * 0.4f;
    m_Title = &build.AddLabel("Title", {Theme::PayRowInset, 0, titleWidth, height}, "",
                              Talvorn::Ui::TextStyle::RowTitle);
    m_Title->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    m_Title->SetEllipsis(true);
    m_Title->SetWrap(false);
    // The labels do not take taps, so a tap on the text reaches the row's own button.
    m_Title->SetRaycastTarget(false);
    const float valueLeft = Theme::PayRowInset * 1.5f + titleWidth;
    m_Value = &build.AddLabel("Value", {valueLeft, 0, width - valueLeft - Theme::PayRowInset, height}, "",
                              Talvorn::Ui::TextStyle::RowTitle);
    m_Value->SetAlignment(Engine::TextLabel::HorizontalAlignment::Right);
    m_Value->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    m_Value->SetEllipsis(true);
    m_Value->SetWrap(false);
    m_Value->SetRaycastTarget(false);
    m_ValueSize = m_Value->FontSize();
    m_Width = width;
    m_Height = height;
    // Must stay last: it ends in Arrange, which uses the width, height and font size stored just
    // above.
    Setup("", false);
}

void EditSalarySettingViewItem::SetTitle(std::string_view title) {
    m_Title->SetText(title);
    Arrange();
}

void EditSalarySettingViewItem::Arrange() {
    // Both measured on one line without the ellipsis, which would cut the measure to the old box.
    const auto measure = [](Engine::TextLabel& label) {
        label.SetEllipsis(false);
        const float width = std::ceil(label.MeasureExtents().logicalWidth) + 2.0f;
        label.SetEllipsis(true);
        return width;
    };
    const float inset = Theme::PayRowInset;
    // The insets are one at the left edge, half of one between the labels and one at the right
    // edge. With a width of 1000 and an inset of 40, 900 is left for text.
    const float room = m_Width - 2.5f * inset;
    // Back to full size before measuring; otherwise a value shrunk for an earlier text would be
    // measured small and stay small.
    m_Value->SetFontSize(m_ValueSize);
    const float valueWidth = measure(*m_Value);
    float titleWidth = std::min(measure(*m_Title), room * 0.6f);
    if (titleWidth + valueWidth > room) {
        // The title keeps at least half; a long value gets smaller, down to the small value size.
        titleWidth = std::min(titleWidth, std::max(room - valueWidth, room * 0.5f));
        // With a room of 900, a title of 500 and a value of 600, the title is cut to 450 and the
        // value is scaled by 450 / 600 = 0.75. If the small size is still too wide, the ellipsis
        // cuts the rest. The divisor is at least 2, as measure adds 2 even to an empty text.
        const float scale = (room - titleWidth) / valueWidth;
        m_Value->SetFontSize(std::max(Theme::EditorValueSmall.size, m_ValueSize * std::min(scale, 1.0f)));
    }
    m_Title->Layout().PlaceTopLeft(inset, 0, titleWidth, m_Height);
    const float valueLeft = 1.5f * inset + titleWidth;
    m_Value->Layout().PlaceTopLeft(valueLeft, 0, m_Width - valueLeft - inset, m_Height);
}

void EditSalarySettingViewItem::Setup(std::string_view value, bool active) {
    m_Active = active;
    m_Value->SetText(value);
    m_Value->SetColor(active ? Theme::PayValueOn : Theme::PayValueOff);
    Arrange();
}

std::string EditSalarySettingViewItem::TitleText() const {
    return m_Title == nullptr ? std::string() : m_Title->Text();
}

std::string EditSalarySettingViewItem::ValueText() const {
    return m_Value == nullptr ? std::string() : m_Value->Text();
}

// m_SlidIn changes at the start of a slide, so it tells where the row is heading, not where it is.
void EditSalarySettingViewItem::SlideIn(bool animate) {
    m_SlidIn = true;
    m_Slide.Kill();
    SetActive(true);
    if (!animate) {
        ShowSlide(1.0f);
        return;
    }
    m_Slide = Engine::TweenRunner::Start(
        *this, Engine::Tween(m_Shown, 1.0f, Theme::PayRowSlide.seconds, Theme::PayRowSlide.ease)
                   .OnUpdate([this](float shown) { ShowSlide(shown); }));
}

void EditSalarySettingViewItem::SlideOut(bool animate) {
    m_SlidIn = false;
    m_Slide.Kill();
    // A row that is already hidden has nothing to animate and goes straight to its end position.
    if (!animate || !ActiveSelf()) {
        ShowSlide(0.0f);
        SetActive(false);
        return;
    }
    m_Slide = Engine::TweenRunner::Start(
        *this, Engine::Tween(m_Shown, 0.0f, Theme::PayRowSlide.seconds, Theme::PayRowSlide.ease)
                   .OnUpdate([this](float shown) { ShowSlide(shown); })
                   .OnComplete([this] { SetActive(false); }));
}

void EditSalarySettingViewItem::ShowSlide(float shown) {
    m_Shown = shown;
    // Out of sight to the right: the row's own width plus its left margin.
    const float away = (1.0f - shown) * (m_Right + m_Left);
    Layout().offsetMin.x = m_Left + away;
    Layout().offsetMax.x = m_Right + away;
}

} // namespace Marrowgate::PaySetting
