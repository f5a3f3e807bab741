/*
 * Drives one picker view as a number wheel or a date wheel and passes its taps and stops to the
 * handlers. Configure comes first, since it fixes the type and the row factory; on a date wheel,
 * Setup(y, m, d) then gives the rows their centre. Rows and SelectedDateTime both count from
 * ItemCount() / 2, so they agree on the day. Update compares the velocity with m_InScroll to find
 * the moment the wheel comes to rest.
 */
#include "controls/picker/PickerWheel.h"

#include "controls/picker/DayPickerItem.h"
#include "ui/picker/HourOrMinutesItem.h"
#include "ui/picker/PickerView.h"

#include <fmt/format.h>
#include <stdexcept>

namespace Talvorn::Controls {

void PickerWheel::Awake() {
    Picker();
}

Ui::PickerView& PickerWheel::Picker() {
    if (m_MassivePicker == nullptr) {
        m_MassivePicker = &AddChild<Ui::PickerView>("Picker");
        m_MassivePicker->Layout().Stretch();
        m_MassivePicker->onClickItem = [this](int index) { OnClickItem(index); };
    }
    return *m_MassivePicker;
}

bool PickerWheel::IsDateWheel() const {
    return m_Type == PickerWheelType::StartDate || m_Type == PickerWheelType::EndDate;
}

int PickerWheel::MiddleIndex() const {
    return m_MassivePicker != nullptr ? m_MassivePicker->ItemCount() / 2 : 0;
}

void PickerWheel::Configure(PickerWheelType type, int itemCount) {
    m_Type = type;
    if (IsDateWheel()) {
        Picker().SetItemFactory([this](Engine::ScreenObject& parent) -> Ui::IPickerItem& {
            auto& item = parent.AddChild<DayPickerItem>("Item");
            // Rows made after the centre was set show their days at once.
            if (m_CenterSet) {
                item.Setup(m_CenterDateTime);
            }
            return item;
        });
    } else {
        Picker().SetItemFactory([](Engine::ScreenObject& parent) -> Ui::IPickerItem& {
            return parent.AddChild<Ui::HourOrMinutesItem>("Item");
        });
    }
    Picker().SetItemCount(itemCount);
}

int PickerWheel::SelectedValue() const {
    return m_MassivePicker != nullptr ? m_MassivePicker->SelectedItemIndex() : 0;
}

PickerWheel::DateTime PickerWheel::SelectedDateTime() const {
    // With 101 rows and row 53 selected, this is 53 - 50 = 3 days after the centre.
    return DayPickerItem::DayFrom(m_CenterDateTime, static_cast<int64_t>(SelectedValue()) - MiddleIndex());
}

void PickerWheel::Setup(int hourOrMinutes, bool immediate) {
    Picker().ScrollToIndex(hourOrMinutes, immediate);
    // A glide counts as scrolling from the start, so even one that never gains velocity, such as
    // to the current row, ends in a stop event.
    m_InScroll = !immediate;
}

void PickerWheel::Setup(int y, int m, int d) {
    // Checked before anything is stored, so a day that does not exist leaves the wheel as it was.
    const auto date = DateTime::TryCreate(y, m, d);
    if (!date) {
        throw std::invalid_argument(fmt::format("PickerWheel::Setup: no such day {}-{}-{}", y, m, d));
    }
    m_CenterDateTime = *date;
    m_CenterSet = true;
    // Existing rows need the new centre before the refresh below redraws them; later rows get it
    // from the factory.
    for (DayPickerItem* item : GetAllInChildren<DayPickerItem>()) {
        item->Setup(m_CenterDateTime);
    }
    Picker().RefreshAllItems();
    Picker().ScrollToIndex(MiddleIndex(), true);
    m_InScroll = false;
}

void PickerWheel::ScrollCenter() {
    Picker().ScrollToIndex(MiddleIndex(), true);
}

void PickerWheel::OnClickItem(int index) {
    if (Picker().Velocity() != 0.0f) {
        return;
    }
    if (m_OnClickItem) {
        m_OnClickItem(m_Type, index);
    }
}

void PickerWheel::Update() {
    const float velocity = Picker().Velocity();
    if (m_InScroll) {
        if (velocity == 0.0f) {
            // Cleared before the handler runs, so a glide started inside the handler keeps its own
            // m_InScroll = true.
            m_InScroll = false;
            if (m_OnScrollStop) {
                m_OnScrollStop(m_Type, SelectedValue());
            }
        }
    } else if (velocity != 0.0f) {
        m_InScroll = true;
    }
}

} // namespace Talvorn::Controls
