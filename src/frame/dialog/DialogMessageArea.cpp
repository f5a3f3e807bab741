/*
 * Caps the height of a dialog's message and scrolls what does not fit. MakeLabel supplies the
 * content, CalculateLayoutInput measures it against MaxHeight, and the two scroll methods move the
 * offset by steps derived from the message's text size.
 */
#include "frame/dialog/DialogMessageArea.h"

#include "engine/layout/LayoutSystem.h"
#include "engine/layout/LayoutUtility.h"
#include "engine/render/TextLabel.h"
#include "ui/Theme.h"

#include <algorithm>

namespace Marrowgate::Dialog {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

DialogMessageArea::DialogMessageArea() {
    SetVertical(true);
    SetHorizontal(false);
    SetElastic(true);
    SetScrollSensitivity(Theme::Type(Talvorn::Ui::TextStyle::DialogMessage).size * 1.5f);
}

Engine::TextLabel& DialogMessageArea::MakeLabel() {
    auto& label = AddChild<Engine::TextLabel>("Message");
    label.Layout().HangFromTop();
    SetContent(&label);
    return label;
}

float DialogMessageArea::MaxHeight() const {
    const auto* layout = IsAttached() ? GetRuntime().FindSubsystem<Engine::LayoutSystem>() : nullptr;
    // Without a layout system to ask, the default canvas height stands in, so there is a cap even
    // before the area is attached.
    const float screen =
        layout != nullptr ? layout->CanvasSize().y : Engine::LayoutSystem::kDefaultCanvasSize.y;
    return screen * Theme::DialogMessageMaxShare;
}

void DialogMessageArea::CalculateLayoutInput(int axis) {
    if (axis == Engine::kHorizontal) {
        m_Preferred[axis] = 0.0f;
        return;
    }
    // The label has been measured at its width already (children before parents).
    const Engine::ScreenObject* content = Content();
    const float text = content != nullptr ? Engine::LayoutUtility::PreferredSize(*content, axis) : 0.0f;
    // MinSize returns this value too, so the area does not offer to shrink below it when space is
    // short.
    m_Preferred[axis] = std::min(text, MaxHeight());
}

void DialogMessageArea::ScrollLines(int lines) {
    const float line = Theme::Type(Talvorn::Ui::TextStyle::DialogMessage).size * 1.3f;
    // The target is held within the content: at text size 20 a line is 26, so one line up from
    // offset 10 aims at -16 and stops at 0.
    ScrollTo({0.0f, std::clamp(Offset().y + static_cast<float>(lines) * line, 0.0f, MaxOffset().y)},
             Theme::PressMotion.seconds);
}

void DialogMessageArea::ScrollPages(int pages) {
    // A page is one text size less than the visible height, which keeps a strip of the old text in
    // view: 300 high at size 20 moves 280.
    const float page =
        std::max(0.0f, Layout().rect.size.y - Theme::Type(Talvorn::Ui::TextStyle::DialogMessage).size);
    ScrollTo({0.0f, std::clamp(Offset().y + static_cast<float>(pages) * page, 0.0f, MaxOffset().y)},
             Theme::PressMotion.seconds);
}

} // namespace Marrowgate::Dialog
