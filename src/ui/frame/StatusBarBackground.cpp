/*
 * Gives the band one constant as both minimum and preferred height, and takes its colour once, at
 * construction.
 */
#include "ui/frame/StatusBarBackground.h"

#include "ui/Theme.h"

namespace Talvorn::Ui {

StatusBarBackground::StatusBarBackground() {
    Layout().element.preferredHeight = StatusBarHeight;
    Layout().element.minHeight = StatusBarHeight;
    SetColor(Theme::SystemColor(Marrowgate::Data::ColorName::CALENDAR));
}

} // namespace Talvorn::Ui
