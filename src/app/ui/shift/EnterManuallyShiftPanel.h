#pragma once

// A one-off shift for one day, from the stamping palette: a full-height modal titled "ENTER_MANUALLY"
// with the shift editor for a fresh shift on `day`. Saving closes the panel and hands the shift to
// `stamp` (the month screen stamps it on the day still selected, without moving the selection); the
// shift does not join the shift list. The bottom bar button closes without stamping. onEnd runs once
// the panel is gone, either way.

#include "platform/DateTime.h"
#include "ui/frame/NavigationModalPanel.h"

#include <functional>

namespace Marrowgate::Data {
class Shift;
}

namespace Marrowgate::ShiftSetting {

class EditShiftView;

class EnterManuallyShiftPanel : public Talvorn::Ui::NavigationModalPanel {
public:
    static constexpr const char* kObjectName = "EnterManuallyShiftPanel";
    using Stamp = std::function<void(const Data::Shift&)>;

    static EnterManuallyShiftPanel* Show(Talvorn::Platform::DateTime day, std::function<void()> onEnd,
                                         Stamp stamp);
    void Setup(Talvorn::Platform::DateTime day, std::function<void()> onEnd, Stamp stamp);
    EditShiftView& Editor() const { return *m_Editor; }

private:
    EditShiftView* m_Editor = nullptr; // owned by the header
};

} // namespace Marrowgate::ShiftSetting
