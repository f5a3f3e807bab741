#include "controls/picker/DayPickerItem.h"

#include "calendar/Util.h"
#include "ui/picker/PickerView.h"

namespace Talvorn::Controls {

void DayPickerItem::Awake() {
    PickerLabelItem::Awake();
    // The label is Japanese whatever the interface language: Japanese glyph forms.
    SetLanguage("ja");
}

void DayPickerItem::Setup(DateTime centerDate) {
    m_CenterDateTime = centerDate;
    m_SetupDone = true;
}

void DayPickerItem::SetItemContents(Ui::PickerView& picker, int itemIndex) {
    if (!m_SetupDone) {
        return;
    }
    m_DateTime = m_CenterDateTime.AddDays(static_cast<int64_t>(itemIndex) - picker.ItemCount() / 2);
    SetText(Marrowgate::Data::Util::CreateDateString(m_DateTime, true, true));
}

} // namespace Talvorn::Controls
