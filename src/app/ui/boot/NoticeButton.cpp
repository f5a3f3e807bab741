/*
 * Fits a button's label to long texts: it fills the button between side paddings and wraps instead
 * of ending in an ellipsis.
 */
#include "app/ui/boot/NoticeButton.h"

#include "engine/render/TextLabel.h"
#include "ui/Button.h"
#include "ui/Theme.h"

namespace Marrowgate::Boot {

void StyleNoticeButtonLabel(Talvorn::Ui::Button& button) {
    using Talvorn::Ui::Theme;
    // The button must have its label by now; both callers give it a text first.
    Talvorn::Engine::TextLabel& label = *button.Label();
    label.Layout().Stretch(Theme::NoticeButtonPadding, 0.0f, Theme::NoticeButtonPadding, 0.0f);
    label.SetWrap(true);
    label.SetEllipsis(false);
    label.SetBold(true);
}

} // namespace Marrowgate::Boot
