/*
 * Lays out a bottom sheet with a wheel above a button bar, and turns desktop keys into wheel
 * steps. Awake places the sheet, adds the picker and the button's parent to it, and then calls
 * ShowCommonUI. The Return key and a click on the button both end in OnBottomButton, which the
 * derived panel defines.
 */
#include "controls/picker/SingleColumnPickerFrame.h"

#include "engine/TemplateBuilder.h"
#include "engine/render/Image.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"
#include "ui/frame/BottomBarButton.h"
#include "ui/picker/PickerView.h"

#include <algorithm>
#include <stdexcept>

namespace Talvorn::Controls {

namespace {
constexpr float kMargin = Ui::Theme::PanelMargin;
constexpr float kButtonHeight = Ui::Theme::BottomBarButtonHeight;
// From the top: margin, rows, margin, button, margin. The boxes in Awake add up the same parts, so
// change both together.
constexpr float kSheetHeight = kMargin + SingleColumnPickerFrame::kVisibleRows * Ui::Theme::PickerRowHeight +
                               kMargin + kButtonHeight + kMargin;
} // namespace

void SingleColumnPickerFrame::Awake() {
    // The sheet hangs from the bottom edge, full width; its rounded top corners show, the bottom ones
    // lie below the screen.
    Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    Layout().pivot = {0.5f, 0.0f};
    // The sheet reaches CardRadius below the screen edge and kSheetHeight above it, so the visible
    // part is exactly kSheetHeight high.
    Layout().offsetMin = {0.0f, -Ui::Theme::CardRadius};
    Layout().offsetMax = {0.0f, kSheetHeight};
    Engine::Image& sheet = AddSheet();

    auto build = Ui::Build(sheet);
    m_Picker = &build.Add<Ui::PickerView>(
        "Picker", {kMargin, kMargin, 1080.0f - 2 * kMargin, kVisibleRows * Ui::Theme::PickerRowHeight});
    build.Add<Engine::ScreenObject>(kBottomBarParentName,
                                    {kMargin, kMargin + kVisibleRows * Ui::Theme::PickerRowHeight + kMargin,
                                     1080.0f - 2 * kMargin, kButtonHeight});
    ShowCommonUI();
}

Ui::Button& SingleColumnPickerFrame::BottomButton() const {
    Ui::BottomBarButton* button = GetBottomBarButton();
    if (button == nullptr) {
        throw std::logic_error("SingleColumnPickerFrame: the bottom bar button is gone");
    }
    return *button;
}

bool SingleColumnPickerFrame::OnKeyDown(const Engine::KeyEvent& key) {
    if (IsHiding() || m_Picker == nullptr) {
        return ModalViewBase::OnKeyDown(key);
    }
    int step = 0;
    switch (key.key) {
    case Engine::Key::Up:
        step = -1;
        break;
    case Engine::Key::Down:
        step = 1;
        break;
    case Engine::Key::PageUp:
        step = -kVisibleRows;
        break;
    case Engine::Key::PageDown:
        step = kVisibleRows;
        break;
    case Engine::Key::Return:
        OnBottomButton();
        return true;
    default:
        return ModalViewBase::OnKeyDown(key);
    }
    const int count = m_Picker->ItemCount();
    // An empty wheel has no row to turn to, and std::clamp must not get an upper bound of -1 below
    // its lower bound 0. The key still counts as handled.
    if (count > 0) {
        // Steps stop at the ends: with 24 rows, Page Down from row 21 asks for 26 and gets 23.
        m_Picker->ScrollToIndex(std::clamp(m_Picker->SelectedItemIndex() + step, 0, count - 1), false);
    }
    return true;
}

} // namespace Talvorn::Controls
