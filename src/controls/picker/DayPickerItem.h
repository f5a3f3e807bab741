#pragma once

#include "platform/DateTime.h"
#include "ui/picker/PickerLabelItem.h"

#include <cstdint>

namespace Talvorn::Controls {

// A row of a date wheel: the day that lies (row − item count ÷ 2) days from the wheel's centre date,
// as the calendar model's day label (" 3月10日(日)", the year in front on 31 December and 1 January).
// It shows nothing until the wheel has given it a centre date.
class DayPickerItem : public Ui::PickerLabelItem {
public:
    using DateTime = Platform::DateTime;

    void Setup(DateTime centerDate);
    bool IsSetUp() const { return m_SetupDone; }
    void SetItemContents(Ui::PickerView& picker, int itemIndex) override;
    // The day this row shows.
    DateTime dateTime() const { return m_DateTime; }

    // The day `days` from `center`, kept inside the calendar's range (a wheel centred near its first or
    // last day has rows beyond it).
    static DateTime DayFrom(DateTime center, int64_t days);

protected:
    void Awake() override;

private:
    DateTime m_CenterDateTime{};
    DateTime m_DateTime{};
    bool m_SetupDone = false;
};

} // namespace Talvorn::Controls
