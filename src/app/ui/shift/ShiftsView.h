#pragma once

// The palette of the shift stamping panel: the erase cell, the "enter manually" cell, one cell per shift
// template in the user's order and the "add new" cell, filling columns of two from the top, in a strip
// that scrolls sideways (finger or mouse wheel). Showing it lets the cells slide up one after another;
// without animation they stand in place at once. Taps are handed out through the callbacks.
//
// Object names: "ShiftBlankCell", "ShiftManualCell", "ShiftCell-<n>" (n from 0 in grid order),
// "ShiftAddCell".

#include "engine/ScreenObjectBase.h"
#include "engine/render/Color.h"
#include "engine/tween/TweenHandle.h"
#include "salary/Shift.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Talvorn::Engine {
class ScrollView;
}

namespace Marrowgate::ShiftSetting {

class FunctionShiftCell;
class ShiftCell;

class ShiftsView : public Talvorn::Engine::ScreenObjectBase {
public:
    static constexpr std::string_view kBlankCellName = "ShiftBlankCell";
    static constexpr std::string_view kManualCellName = "ShiftManualCell";
    static constexpr std::string_view kAddCellName = "ShiftAddCell";
    static std::string ShiftCellName(int index) { return "ShiftCell-" + std::to_string(index); }

    // A template cell (with the template's place in the list), the erase cell, "enter manually", "add".
    std::function<void(int)> onClickShift;
    std::function<void()> onClickBlank;
    std::function<void()> onClickEnterManually;
    std::function<void()> onClickAddNew;
    // The colour of a template's bar; unset, the template's own colour or its calendar's.
    std::function<Talvorn::Engine::Color(const Data::Shift&)> barColor;

    // For a palette `width` wide and `height` high.
    void Build(float width, float height);
    // Rebuilds the cells for the templates.
    void Show(std::vector<Data::Shift> shifts, bool animate);
    void Hide();

    const std::vector<Data::Shift>& Shifts() const { return m_Shifts; }
    Talvorn::Engine::ScrollView& Scroll() const { return *m_Scroll; }
    // True while cells are still sliding in.
    bool IsAppearing() const;

private:
    void Place(Talvorn::Engine::ScreenObject& cell, int slot, bool animate, float delay);
    Talvorn::Engine::Color DefaultBarColor(const Data::Shift& shift) const;

    Talvorn::Engine::ScrollView* m_Scroll = nullptr;
    Talvorn::Engine::ScreenObject* m_Content = nullptr;
    float m_Height = 0.0f;
    float m_Width = 0.0f;
    std::vector<Data::Shift> m_Shifts;
    std::vector<Talvorn::Engine::TweenHandle> m_Appear;
};

} // namespace Marrowgate::ShiftSetting
