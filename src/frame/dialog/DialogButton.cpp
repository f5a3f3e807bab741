/*
 * Titles, sizes and paints one button of a dialog's panel. The first SetTitle on an attached
 * button makes the highlight and then the label, and later changes of state reach both through
 * ApplyState. CalculateLayoutInput turns the label's measured height into the height the button
 * asks of its layout group.
 */
#include "frame/dialog/DialogButton.h"

#include "engine/layout/LayoutUtility.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "ui/Theme.h"

#include <algorithm>

namespace Marrowgate::Dialog {

using Talvorn::Ui::Theme;

DialogButton::DialogButton() {
    SetShape(Shape::Rectangle);
    SetContentColor(Theme::Accent);
}

void DialogButton::EnsureParts() {
    // A button outside a tree gets no highlight yet; the next SetTitle after it is attached tries
    // again.
    if (m_Highlight.Get() != nullptr || !IsAttached()) {
        return;
    }
    // Made before the label, so that it draws under the title.
    auto& highlight = AddChild<Talvorn::Engine::Image>("Highlight");
    const float inset = Theme::DialogButtonHighlightInset;
    highlight.Layout().Stretch(inset, inset, inset, inset);
    highlight.SetCornerRadius(Theme::DialogButtonHighlightRadius);
    highlight.SetRaycastTarget(false);
    m_Highlight = Talvorn::Engine::Ref<Talvorn::Engine::Image>::From(highlight);
    ApplyState();
}

void DialogButton::SetTitle(std::string_view title) {
    EnsureParts();
    // Read before SetText, which can make the label, so that wrapping and padding are set up only
    // once.
    const bool first = Label() == nullptr;
    SetText(title);
    if (first && Label() != nullptr) {
        Talvorn::Engine::TextLabel& label = *Label();
        label.SetWrap(true);
        label.SetEllipsis(false);
        label.Layout().Stretch(Theme::DialogButtonPaddingSide, Theme::DialogButtonPaddingVertical,
                               Theme::DialogButtonPaddingSide, Theme::DialogButtonPaddingVertical);
    }
}

// Has no effect while there is no label, and the wish is not remembered, so a title must come
// first.
void DialogButton::SetTitleBold(bool bold) {
    if (Label() != nullptr) {
        Label()->SetBold(bold);
    }
}

void DialogButton::CalculateLayoutInput(int axis) {
    if (axis == Talvorn::Engine::kHorizontal) {
        // Buttons side by side share the row evenly, whatever their titles.
        m_Min[axis] = 0.0f;
        m_Preferred[axis] = 0.0f;
        return;
    }
    // The label has been measured at its width already (children before parents).
    float text = 0.0f;
    if (const Talvorn::Engine::TextLabel* label = Label(); label != nullptr && label->ActiveSelf()) {
        text = Talvorn::Engine::LayoutUtility::PreferredSize(*label, axis);
    }
    // With a minimum of 44 and a padding of 8, for example, a text 20 high gives max(44, 36) = 44
    // and one 60 high gives 76.
    m_Min[axis] = Theme::DialogButtonMinHeight;
    m_Preferred[axis] =
        std::max(Theme::DialogButtonMinHeight, text + 2.0f * Theme::DialogButtonPaddingVertical);
}

void DialogButton::ApplyState() {
    SetColor(Talvorn::Engine::Color::Clear());
    Talvorn::Engine::Color content = ContentColor();
    if (!IsEnabled()) {
        // Dims a local copy, so repeated calls on a disabled button do not fade it further.
        content.a *= Theme::DisabledAlpha;
    }
    if (Label() != nullptr) {
        Label()->SetColor(content);
    }
    if (Talvorn::Engine::Image* highlight = m_Highlight.Get()) {
        highlight->SetColor(IsPressed() ? Theme::DialogButtonPressed : Talvorn::Engine::Color::Clear());
    }
}

} // namespace Marrowgate::Dialog
