/*
 * Setup creates the button on its first call and on every call sets the icon and the title and
 * places them one above the other, so a cell can be given another action later. GetButton
 * dereferences the button, so Setup has to run first.
 */
#include "app/ui/shift/FunctionShiftCell.h"

#include "engine/render/TextLabel.h"
#include "platform/TextSource.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"

namespace Marrowgate::ShiftSetting {

using Talvorn::Ui::Theme;

void FunctionShiftCell::Setup(Talvorn::Ui::Icon::Kind icon, std::string_view titleKey) {
    if (m_Button == nullptr) {
        m_Button = &Talvorn::Ui::Build(*this).AddButton(
            "Button", {0.0f, 0.0f, Theme::StampCellWidth, Theme::StampCellHeight}, "");
        m_Button->SetBackgroundColor(Theme::StampCellBackground);
        m_Button->SetCornerRadius(Theme::StampCellRadius);
        m_Button->SetContentColor(Theme::TextPrimary);
        // The cell's onClick is read at the tap, so it may be set or replaced after Setup; while
        // empty, a tap does nothing.
        m_Button->onClick = [this] {
            if (onClick) {
                onClick();
            }
        };
    }
    m_Button->SetIcon(icon);
    const float iconSize = Theme::StampCellHeight * 0.34f;
    const float iconTop = Theme::StampCellPadding;
    m_Button->GetIcon()->Layout().PlaceTopLeft((Theme::StampCellWidth - iconSize) / 2.0f, iconTop, iconSize,
                                               iconSize);
    m_Button->SetText(Talvorn::Platform::TextSource::GetLocalizedString(titleKey));
    Talvorn::Engine::TextLabel* label = m_Button->Label();
    label->SetFontSize(Theme::StampCellDetailSize);
    label->SetWrap(false);
    label->SetEllipsis(true);
    // With cell height H and padding P the label starts at 1.5P + 0.34H and is 0.66H - 2P high,
    // which leaves P/2 under it.
    const float labelTop = iconTop + iconSize + Theme::StampCellPadding / 2.0f;
    label->Layout().PlaceTopLeft(Theme::StampCellPadding / 2.0f, labelTop,
                                 Theme::StampCellWidth - Theme::StampCellPadding,
                                 Theme::StampCellHeight - labelTop - Theme::StampCellPadding / 2.0f);
}

} // namespace Marrowgate::ShiftSetting
