#pragma once

// A new shift from the stamping palette: a full-height modal with the shift editor for a fresh shift.
// Saving adds it to the end of the shift list, writes the store's file and closes; the bottom bar button
// closes without saving. onEnd runs once the panel is gone, either way.

#include "ui/frame/NavigationModalPanel.h"

#include <functional>

namespace Marrowgate::ShiftSetting {

class EditShiftView;

class AddNewShiftPanel : public Talvorn::Ui::NavigationModalPanel {
public:
    static constexpr const char* kObjectName = "AddNewShiftPanel";

    static AddNewShiftPanel* Show(std::function<void()> onEnd);
    void Setup(std::function<void()> onEnd);
    EditShiftView& Editor() const { return *m_Editor; }

private:
    EditShiftView* m_Editor = nullptr; // owned by the header
};

} // namespace Marrowgate::ShiftSetting
