#pragma once

#include "ui/Button.h"

#include <functional>

namespace Marrowgate::EventEditor {

// The button beside the minutes wheel that shows its step, "5" or "1"; a tap switches the step and
// raises onChanged with whether it is now 5.
class PickerIntervalButton : public Talvorn::Ui::Button {
public:
    static constexpr const char* kName = "PickerIntervalButton";

    std::function<void(bool)> onChanged;

    void Setup(bool intervalIs5);
    bool IntervalIs5() const { return m_IntervalIs5; }

protected:
    void Awake() override;
    void OnClick() override;

private:
    bool m_IntervalIs5 = true;
};

} // namespace Marrowgate::EventEditor
