/*
 * Stacks views over a sheet and keeps the bottom button in step with the depth of the stack. Open
 * makes this panel the header's delegate, so pushes and pops arrive in OnPushView and OnPopView
 * and reword the button. A tap goes back one view, or at the root runs OnClickCloseAtRoot, which
 * leads to Close unless overridden.
 */
#include "app/ui/shift/ShiftNavigationPanel.h"

#include "engine/render/Image.h"
#include "platform/TextSource.h"
#include "ui/Builder.h"
#include "ui/Theme.h"
#include "ui/frame/NavigationHeader.h"
#include "ui/frame/ViewBase.h"

namespace Marrowgate::ShiftSetting {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

void ShiftNavigationPanel::Open(Ui::ViewBase& root, const std::string& rootTitle,
                                std::function<void()> onEnd) {
    m_OnEnd = std::move(onEnd);
    // The whole screen: the navigation bar sits under the status band like a screen's own.
    Layout().Stretch();
    Engine::Image& sheet = AddSheet();
    const float margin = Theme::PanelMargin;
    // The strip kept free under the header: the button's height with a margin below and above it,
    // matching the bar's offsets further down.
    const float foot = margin + Theme::BottomBarButtonHeight + margin;
    m_Header = &sheet.AddChild<Ui::NavigationHeader>("Header");
    m_Header->Layout().Stretch(0.0f, foot, 0.0f, 0.0f);
    m_Header->Setup(root, rootTitle, this);
    auto& bar = sheet.AddChild<Engine::ScreenObject>(kBottomBarParentName);
    bar.Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    bar.Layout().offsetMin = {margin, margin};
    bar.Layout().offsetMax = {-margin, margin + Theme::BottomBarButtonHeight};
    ShowCommonUI();
}

void ShiftNavigationPanel::OnPushView(Ui::ViewBase& view, std::size_t index) {
    static_cast<void>(view);
    UpdateBottomBarTitle(index + 1);
}

void ShiftNavigationPanel::OnPopView(Ui::ViewBase& view, std::size_t index) {
    static_cast<void>(view);
    UpdateBottomBarTitle(index + 1);
}

// The callers pass index + 1, so the root at index 0 gives depth 1 and "CLOSE", and index 1 gives
// depth 2 and "BACK".
void ShiftNavigationPanel::UpdateBottomBarTitle(std::size_t depth) {
    const char* key = depth > 1 ? "BACK" : "CLOSE";
    const std::string title = Talvorn::Platform::TextSource::GetLocalizedString(key);
    SetBottomBarButtonTitle(title);
}

void ShiftNavigationPanel::OnClickBottomBarButton() {
    if (m_Closing || m_Header == nullptr) {
        return;
    }
    if (m_Header->Depth() > 1) {
        m_Header->OnClickPrevious();
        return;
    }
    OnClickCloseAtRoot();
}

void ShiftNavigationPanel::Close() {
    // The flag is never cleared, so Hide runs once and m_OnEnd is moved out only once.
    if (m_Closing) {
        return;
    }
    m_Closing = true;
    Hide(std::move(m_OnEnd));
}

} // namespace Marrowgate::ShiftSetting
