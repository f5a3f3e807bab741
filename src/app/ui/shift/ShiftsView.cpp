/*
 * Lays shift cells and three fixed cells into a sideways strip, two to a column, and passes taps
 * on through callbacks. Build makes the strip and the fixed cells once and has to run before Show,
 * which uses them unchecked. Show takes over the list, reuses or adds cells, and gives every cell
 * in use its slot through Place. Place either sets a cell down at once or starts a tween whose
 * handle goes into m_Appear, so that the next Show can stop it and IsAppearing can ask it.
 */
#include "app/ui/shift/ShiftsView.h"

#include "app/ui/shift/FunctionShiftCell.h"
#include "app/ui/shift/ShiftCell.h"
#include "data/Database.h"
#include "device/DeviceCalendarManager.h"
#include "engine/render/ScrollView.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "ui/Builder.h"
#include "ui/ColorConversion.h"
#include "ui/Theme.h"

#include <algorithm>
#include <utility>

namespace Marrowgate::ShiftSetting {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

namespace {

// The cells are kept between showings (surplus ones switched off), so a name always names one cell.
constexpr std::string_view kShiftCellPrefix = "ShiftCell-";

// Slots run down a column before moving right: slot 5 is in column 5 / 2 = 2 and, by SlotY, in row
// 5 % 2 = 1.
float SlotX(int slot) {
    return Theme::StampPanelPadding +
           static_cast<float>(slot / 2) * (Theme::StampCellWidth + Theme::StampCellGap);
}

float SlotY(int slot) {
    return static_cast<float>(slot % 2) * (Theme::StampCellHeight + Theme::StampCellGap);
}

} // namespace

namespace Detail {

// The palette's strip: a sideways scroll view that a plain mouse wheel turns too (down moves on to
// the later cells), since desktop mice mostly have only the vertical wheel.
class SidewaysScrollView : public Engine::ScrollView {
public:
    void OnScroll(const Engine::PointerEventData& event, Engine::Vector2 scrollDelta) override {
        // Both wheel axes are added into the sideways one, so a delta of {0, -1} scrolls as {-1,
        // 0}. The vertical part is passed on as zero.
        Engine::ScrollView::OnScroll(event, {scrollDelta.x + scrollDelta.y, 0.0f});
    }
};

} // namespace Detail

void ShiftsView::Build(float width, float height) {
    // A second call changes nothing, not even the size, so the fixed cells are never doubled.
    if (m_Scroll != nullptr) {
        return;
    }
    m_Width = width;
    m_Height = height;
    m_Scroll =
        &Talvorn::Ui::Build(*this).Add<Detail::SidewaysScrollView>("Scroll", {0.0f, 0.0f, width, height});
    m_Scroll->SetVertical(false);
    m_Scroll->SetHorizontal(true);
    // One column's pitch, the cell's width and the gap after it.
    m_Scroll->SetScrollSensitivity(Theme::StampCellWidth + Theme::StampCellGap);
    m_Content =
        &Talvorn::Ui::Build(*m_Scroll).Add<Engine::ScreenObject>("Content", {0.0f, 0.0f, width, height});
    m_Scroll->SetContent(m_Content);

    auto& blank = Talvorn::Ui::Build(*m_Content)
                      .Add<FunctionShiftCell>(std::string(kBlankCellName),
                                              {0.0f, 0.0f, Theme::StampCellWidth, Theme::StampCellHeight});
    blank.Setup(Talvorn::Ui::Icon::Kind::Trash, "DELETE");
    // The callback is looked up at the tap, so it may be set or replaced after Build; while it is
    // unset the tap does nothing. The other two fixed cells work the same way.
    blank.onClick = [this] {
        if (onClickBlank) {
            onClickBlank();
        }
    };
    auto& manual = Talvorn::Ui::Build(*m_Content)
                       .Add<FunctionShiftCell>(std::string(kManualCellName),
                                               {0.0f, 0.0f, Theme::StampCellWidth, Theme::StampCellHeight});
    manual.Setup(Talvorn::Ui::Icon::Kind::Calendar, "ENTER_MANUALLY");
    manual.onClick = [this] {
        if (onClickEnterManually) {
            onClickEnterManually();
        }
    };
    auto& add = Talvorn::Ui::Build(*m_Content)
                    .Add<FunctionShiftCell>(std::string(kAddCellName),
                                            {0.0f, 0.0f, Theme::StampCellWidth, Theme::StampCellHeight});
    add.Setup(Talvorn::Ui::Icon::Kind::Plus, "ADD_NEW_SHIFT");
    add.onClick = [this] {
        if (onClickAddNew) {
            onClickAddNew();
        }
    };
}

// The first source that answers wins: the barColor callback, the shift's own colour if its ID is
// valid in the table, the colour of its calendar, and last the theme's accent when there is no
// calendar manager.
Engine::Color ShiftsView::DefaultBarColor(const Data::Shift& shift) const {
    if (barColor) {
        return barColor(shift);
    }
    const Data::ColorTable& table = Data::Database::colorTable();
    if (table.IsValidColorID(shift.eventColorID)) {
        return Talvorn::Ui::ToEngineColor(table.GetColor(shift.eventColorID));
    }
    if (const auto* manager = Data::DeviceCalendarManager::Instance()) {
        return Talvorn::Ui::ToEngineColor(manager->GetCalendarColor(shift.eventData.calendarID()));
    }
    return Theme::InputShiftAccent;
}

void ShiftsView::Place(Engine::ScreenObject& cell, int slot, bool animate, float delay) {
    const float x = SlotX(slot);
    const float y = SlotY(slot);
    cell.SetActive(true);
    // An unchecked cast: whatever is passed in must be a CanvasGroup.
    auto& group = static_cast<Engine::CanvasGroup&>(cell);
    if (!animate) {
        // Sets the place and the opacity in full, since a reused cell may have been stopped
        // halfway through an earlier fade.
        cell.Layout().PlaceTopLeft(x, y, Theme::StampCellWidth, Theme::StampCellHeight);
        group.SetAlpha(1.0f);
        return;
    }
    // Rises into its place while it fades in, after the cells before it have started.
    cell.Layout().PlaceTopLeft(x, y + Theme::StampCellAppearRise, Theme::StampCellWidth,
                               Theme::StampCellHeight);
    // Starts hidden and lowered right away, so the cell does not flash in its final place during
    // the delay. At t = 0.25 it has a quarter of its opacity and three quarters of the rise still
    // to go.
    group.SetAlpha(0.0f);
    Engine::Tween tween(0.0f, 1.0f, Theme::StampCellAppear.seconds, Theme::StampCellAppear.ease);
    tween.SetDelay(delay);
    tween.OnUpdate([&cell, &group, x, y](float t) {
        group.SetAlpha(t);
        cell.Layout().PlaceTopLeft(x, y + (1.0f - t) * Theme::StampCellAppearRise, Theme::StampCellWidth,
                                   Theme::StampCellHeight);
    });
    m_Appear.push_back(Engine::TweenRunner::Start(cell, std::move(tween)));
}

void ShiftsView::Show(std::vector<Data::Shift> shifts, bool animate) {
    SetActive(true);
    m_Shifts = std::move(shifts);
    // Tweens of the last showing must stop before the cells are placed again, or they would go on
    // overwriting the new position and opacity.
    for (Engine::TweenHandle& tween : m_Appear) {
        tween.Kill();
    }
    m_Appear.clear();

    std::vector<ShiftCell*> cells;
    // Gathers the cells of earlier showings, switched-off ones included, so only the shortfall is
    // created. With 3 cells and 5 shifts, the loop below adds those numbered 3 and 4.
    for (const auto& child : m_Content->Children()) {
        if (auto* cell = dynamic_cast<ShiftCell*>(child.get())) {
            cells.push_back(cell);
        }
    }
    while (cells.size() < m_Shifts.size()) {
        const int index = static_cast<int>(cells.size());
        auto& cell = Talvorn::Ui::Build(*m_Content)
                         .Add<ShiftCell>(std::string(kShiftCellPrefix) + std::to_string(index),
                                         {0.0f, 0.0f, Theme::StampCellWidth, Theme::StampCellHeight});
        cell.onClick = [this, index] {
            // A kept cell outlives the list it was made for, so its number is checked against the
            // current m_Shifts.
            if (onClickShift && index < static_cast<int>(m_Shifts.size())) {
                onClickShift(index);
            }
        };
        cells.push_back(&cell);
    }

    Engine::ScreenObject* blank = m_Content->FindChild(kBlankCellName);
    Engine::ScreenObject* manual = m_Content->FindChild(kManualCellName);
    Engine::ScreenObject* add = m_Content->FindChild(kAddCellName);
    int slot = 0;
    Place(*blank, slot++, animate, 0.0f);
    Place(*manual, slot++, animate, Theme::StampCellAppearDelay);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i >= m_Shifts.size()) {
            // Surplus cells are switched off, not destroyed, and take no slot, so the adding cell
            // follows right after the last shift.
            cells[i]->SetActive(false);
            continue;
        }
        cells[i]->Setup(m_Shifts[i], DefaultBarColor(m_Shifts[i]));
        Place(*cells[i], slot, animate, Theme::StampCellAppearDelay * static_cast<float>(slot));
        ++slot;
    }
    Place(*add, slot, animate, Theme::StampCellAppearDelay * static_cast<float>(slot));
    ++slot;
    // slot now equals the number of cells shown, and an odd count still needs a whole column: two
    // shifts make 5 cells and 3 columns. SlotX(6) is where a fourth column would start; less the
    // gap, plus the padding, it gives the strip's full width.
    const int columns = (slot + 1) / 2;
    const float contentWidth = SlotX(2 * columns) - Theme::StampCellGap + Theme::StampPanelPadding;
    // At least as wide as the view, even when few cells are shown.
    m_Content->Layout().PlaceTopLeft(0.0f, 0.0f, std::max(m_Width, contentWidth), m_Height);
}

void ShiftsView::Hide() {
    SetActive(false);
}

// Finished tweens keep their handles until the next Show, so each one is asked whether it runs.
// After a showing without animation the list is empty and the answer is false.
bool ShiftsView::IsAppearing() const {
    return std::any_of(m_Appear.begin(), m_Appear.end(),
                       [](const Engine::TweenHandle& t) { return t.IsRunning(); });
}

} // namespace Marrowgate::ShiftSetting
