/*
 * Styles the row as it awakes, after the base label's own Awake, and keeps the title alongside the
 * label's text.
 */
#include "ui/picker/CylinderItem.h"

#include "ui/Theme.h"

namespace Talvorn::Ui {

void CylinderItem::Awake() {
    TextLabel::Awake();
    Theme::Apply(*this, TextStyle::RowTitle);
    SetAlignment(HorizontalAlignment::Center);
    SetVerticalAlignment(VerticalAlignment::Middle);
    SetEllipsis(true);
}

void CylinderItem::Initialize(std::string title) {
    m_Title = std::move(title);
    SetText(m_Title);
}

} // namespace Talvorn::Ui
