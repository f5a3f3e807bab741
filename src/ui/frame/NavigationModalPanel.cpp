/*
 * Builds a sheet with a navigation header above a bottom bar button and keeps the button's title
 * in step with the depth of the header's stack. Open makes the panel the header's delegate; pushes
 * and pops then retitle the button, and a click goes back through the header or, at the root,
 * closes.
 */
#include "ui/frame/NavigationModalPanel.h"

#include "engine/render/Image.h"
#include "platform/TextSource.h"
#include "ui/Theme.h"
#include "ui/frame/NavigationHeader.h"
#include "ui/frame/ViewBase.h"

#include <utility>

namespace Talvorn::Ui {

NavigationHeader& NavigationModalPanel::OpenSheet(const Shape& shape) {
    // A later call returns the header already built and ignores its shape.
    if (m_Header != nullptr) {
        return *m_Header;
    }
    // With a gap, a sheet from the gap down whose lower rounded corners lie below the screen's edge.
    const float hidden = shape.topGap > 0.0f ? Theme::CardRadius : 0.0f;
    Layout().Stretch(0.0f, -hidden, 0.0f, shape.topGap);
    Engine::Image& sheet = AddSheet();
    // Adding the hidden strip keeps the button PanelMargin above the screen's edge when the sheet
    // reaches below it.
    const float margin = hidden + Theme::PanelMargin;
    const float foot = margin + Theme::BottomBarButtonHeight + Theme::PanelMargin;
    m_Header = &sheet.AddChild<NavigationHeader>(shape.headerName);
    m_Header->Layout().Stretch(0.0f, foot, 0.0f, 0.0f);
    auto& bar = sheet.AddChild<Engine::ScreenObject>(kBottomBarParentName);
    bar.Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    bar.Layout().offsetMin = {Theme::PanelMargin, margin};
    bar.Layout().offsetMax = {-Theme::PanelMargin, margin + Theme::BottomBarButtonHeight};
    return *m_Header;
}

void NavigationModalPanel::Open(ViewBase& root, const std::string& rootTitle, std::function<void()> onEnd,
                                const Shape& shape) {
    m_OnEnd = std::move(onEnd);
    OpenSheet(shape).Setup(root, rootTitle, this);
    ShowCommonUI();
}

// Index 1 means depth 2, hence BACK; index 0 is the root, hence CLOSE.
void NavigationModalPanel::OnPushView(ViewBase& /*view*/, std::size_t index) {
    UpdateBottomBarTitle(index + 1);
}

void NavigationModalPanel::OnPopView(ViewBase& /*view*/, std::size_t index) {
    // `index` is the place of the view now on top.
    UpdateBottomBarTitle(index + 1);
}

void NavigationModalPanel::UpdateBottomBarTitle(std::size_t depth) {
    SetBottomBarButtonTitle(Platform::TextSource::GetLocalizedString(depth > 1 ? "BACK" : "CLOSE"));
}

void NavigationModalPanel::OnClickBottomBarButton() {
    if (m_Closing || IsHiding() || m_Header == nullptr) {
        return;
    }
    if (m_Header->Depth() > 1) {
        m_Header->OnClickPrevious();
        return;
    }
    OnClickCloseAtRoot();
}

void NavigationModalPanel::Close() {
    if (m_Closing) {
        return;
    }
    // Set before Hide, so a repeated call returns early and the end action, moved out here, is
    // handed over once.
    m_Closing = true;
    Hide(std::move(m_OnEnd));
}

} // namespace Talvorn::Ui
