#pragma once

// One day cell of a week row: the day number in its weekday or holiday colour (dimmed for a day of
// another month than the page's), today's mark, and the tap and long-press target of the day. The cell
// is an invisible rectangle the size of the day; its number sits in the band above the event lanes.

#include "color/SystemColors.h"
#include "data/FontSize.h"
#include "engine/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/VisualNode.h"
#include "platform/DateTime.h"

#include <functional>
#include <optional>

namespace Talvorn::Engine {
class TextLabel;
}

namespace Marrowgate::MonthCalendar {

class TodayEffect;

class DateNumber : public Talvorn::Engine::VisualNode,
                   public Talvorn::Engine::IPointerClickHandler,
                   public Talvorn::Engine::ILongPressHandler {
public:
    struct SetupParam {
        int y = 0;
        int m = 0;
        int d = 0;
        int row = 0;
        int column = 0;
        bool transparent = false;
        bool isHoliday = false;
        bool visibleFromBeginning = false;
        Data::FontSize fontSize = Data::FontSize::M;
    };

    std::function<void(DateNumber&)> onClick;
    std::function<void(DateNumber&)> onLongPress;

    DateNumber();

    // `isToday` asks for today's mark; `cellWidth` is the cell's width in the row.
    void Setup(const SetupParam& param, bool isToday, float cellWidth, const Data::SystemColors& colors);

    Talvorn::Platform::DateTime dateTime() const { return m_DateTime; }
    bool IsHoliday() const { return m_IsHoliday; }
    bool IsTransparent() const { return m_IsTransparent; }
    int RowIndex() const { return m_RowIndex; }
    int ColumnIndex() const { return m_ColumnIndex; }
    bool IsLeftEnd() const { return m_ColumnIndex == 0; }
    bool IsRightEnd() const { return m_ColumnIndex == 6; }
    Talvorn::Engine::TextLabel* Number() const { return m_Number; }
    // A "+N" marker whose left edge lies this far into the cell: the number (and today's mark) move left
    // as far as needed to stay clear of it; nullopt puts them back in the middle.
    void KeepNumberClearOf(std::optional<float> markerLeft);
    // Today's mark, or null when the cell is not today.
    TodayEffect* GetTodayEffect() const;

    void OnPointerClick(const Talvorn::Engine::PointerEventData& event) override;
    void OnLongPress(const Talvorn::Engine::PointerEventData& event) override;

private:
    Talvorn::Platform::DateTime m_DateTime;
    bool m_IsHoliday = false;
    bool m_IsTransparent = false;
    int m_RowIndex = 0;
    int m_ColumnIndex = 0;
    Talvorn::Engine::TextLabel* m_Number = nullptr;
    float m_CellWidth = 0.0f;
    Talvorn::Engine::Ref<TodayEffect> m_TodayEffect;
};

} // namespace Marrowgate::MonthCalendar
