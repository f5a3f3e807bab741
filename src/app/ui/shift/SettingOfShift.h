#pragma once

// The shift settings: a full-height modal whose navigation stack starts with the shift list. Closing it
// at the root runs onEnd (the month screen refreshes its shift palette there).

#include "ui/frame/NavigationModalPanel.h"

#include <functional>

namespace Marrowgate::ShiftSetting {

class ShiftListView;

class SettingOfShift : public Talvorn::Ui::NavigationModalPanel {
public:
    static constexpr const char* kObjectName = "SettingOfShift";

    static SettingOfShift* Show(std::function<void()> onEnd);
    void Setup(std::function<void()> onEnd);
    ShiftListView& List() const { return *m_List; }

private:
    ShiftListView* m_List = nullptr; // owned by the header
};

} // namespace Marrowgate::ShiftSetting
