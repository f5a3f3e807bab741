/*
 * Shows a choice of two as a filled half behind one of two titles, with the chosen index as the
 * single source for both. A click is turned into an index by its horizontal place, then goes
 * through OnClickSegment to Setup, which stores the index and redraws. The children are built on
 * first need by the calls that change or draw them, while the const getters only read what is
 * there.
 */
#include "ui/controls/SegmentedControl.h"

#include "engine/render/TextLabel.h"
#include "ui/Theme.h"

#include <string>

namespace Talvorn::Ui {

SegmentedControl::SegmentedControl() {
    SetCornerRadius(Theme::SegmentedControlRadius);
    SetColor(Theme::Background);
    SetStroke(Theme::Accent, Theme::SegmentedControlStroke);
}

void SegmentedControl::Awake() {
    EnsureBuilt();
}

void SegmentedControl::EnsureBuilt() {
    // The highlight is stored first, so the EnsureBuilt inside ShowHighlight returns here.
    // ShowHighlight must still come after the loop, because it indexes both titles.
    if (m_HighlightedBase != nullptr) {
        return;
    }
    m_HighlightedBase = &AddChild<Engine::Image>("Highlight");
    m_HighlightedBase->SetCornerRadius(Theme::SegmentedControlRadius);
    // Keeps the highlight out of hit testing, so a tap on the filled half reaches the control.
    m_HighlightedBase->SetRaycastTarget(false);
    for (int i = 0; i < kSegmentCount; ++i) {
        auto& title = AddChild<Engine::TextLabel>("Title" + std::to_string(i));
        // The cast keeps this from being an integer division: title 1 starts at 0.5 and ends at
        // 1.0.
        const float left = static_cast<float>(i) / kSegmentCount;
        title.Layout().SetAnchors({left, 0.0f}, {left + 1.0f / kSegmentCount, 1.0f});
        title.Layout().offsetMin = {0.0f, 0.0f};
        title.Layout().offsetMax = {0.0f, 0.0f};
        title.SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
        title.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
        title.SetWrap(false);
        title.SetEllipsis(true);
        title.SetFontSize(Theme::Type(TextStyle::RowSubtitle).size);
        title.SetBold(true);
        m_Titles.push_back(&title);
    }
    ShowHighlight();
}

// Missing entries blank their segment and entries past the second are ignored.
void SegmentedControl::SetTitles(const std::vector<std::string>& titles) {
    EnsureBuilt();
    for (int i = 0; i < kSegmentCount; ++i) {
        m_Titles[static_cast<std::size_t>(i)]->SetText(
            static_cast<std::size_t>(i) < titles.size() ? titles[static_cast<std::size_t>(i)] : "");
    }
}

std::string SegmentedControl::Title(int index) const {
    const Engine::TextLabel* label = TitleLabel(index);
    return label != nullptr ? label->Text() : std::string();
}

// Returns null for a bad index and also before the children are built, since a const method cannot
// build them. Title() turns that null into an empty string.
Engine::TextLabel* SegmentedControl::TitleLabel(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_Titles.size()) {
        return nullptr;
    }
    return m_Titles[static_cast<std::size_t>(index)];
}

// An index out of range keeps the current highlight.
void SegmentedControl::Setup(int index) {
    EnsureBuilt();
    if (index < 0 || index >= kSegmentCount) {
        return;
    }
    m_HighlightedSegmentIndex = index;
    ShowHighlight();
}

void SegmentedControl::OnClickSegment(int index) {
    if (index == m_HighlightedSegmentIndex || index < 0 || index >= kSegmentCount) {
        return;
    }
    Setup(index);
    // Comes after Setup, so a listener that reads HighlightedSegmentIndex() gets the new segment.
    onValueChanged.Invoke(index);
}

void SegmentedControl::OnPointerClick(const Engine::PointerEventData& event) {
    const Engine::ScreenRect& rect = Layout().screenRect;
    // Also keeps the division below from a zero width.
    if (rect.IsEmpty()) {
        return;
    }
    // With the rect at x 100 and 200 wide, a tap at 180 gives 0.4 and picks segment 0; exactly 0.5
    // picks segment 1. This split and the anchors in ShowHighlight are fixed to two halves and do
    // not follow kSegmentCount.
    const float share = (event.position.x - rect.x) / rect.width;
    OnClickSegment(share < 0.5f ? 0 : 1);
}

void SegmentedControl::ShowHighlight() {
    EnsureBuilt();
    // Read anew at each call, so a changed stroke colour reaches the highlight and titles at the
    // next Setup with a valid index.
    const Engine::Color outline = StrokeColor();
    // The highlight is a symmetric rounded half, so the right half needs no mirrored copy (a negative
    // scale would also turn its rectangle inside out for the drawing).
    Engine::LayoutRect& layout = m_HighlightedBase->Layout();
    if (m_HighlightedSegmentIndex == 0) {
        layout.SetAnchors({0.0f, 0.0f}, {0.5f, 1.0f});
    } else {
        layout.SetAnchors({0.5f, 0.0f}, {1.0f, 1.0f});
    }
    layout.offsetMin = {0.0f, 0.0f};
    layout.offsetMax = {0.0f, 0.0f};
    m_HighlightedBase->SetColor(outline);
    for (int i = 0; i < kSegmentCount; ++i) {
        m_Titles[static_cast<std::size_t>(i)]->SetColor(i == m_HighlightedSegmentIndex ? Theme::Background
                                                                                       : outline);
    }
}

} // namespace Talvorn::Ui
