#pragma once

namespace Talvorn::Ui {
class Button;
}

namespace Marrowgate::Boot {

// The label of a full-width button of a notice page: bold, inset by the notice padding, wrapping
// rather than being cut in any language.
void StyleNoticeButtonLabel(Talvorn::Ui::Button& button);

} // namespace Marrowgate::Boot
