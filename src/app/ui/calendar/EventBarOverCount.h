#pragma once

// The "+N" marker of a day: how many of the events starting there found no free lane, as a small grey
// pill at the top right of the day's cell, beside the day number.

#include "data/FontSize.h"
#include "engine/render/Image.h"

namespace Talvorn::Engine {
class TextLabel;
}

namespace Marrowgate::MonthCalendar {

class EventBarOverCount : public Talvorn::Engine::Image {
public:
    // Places the marker at the top right of the cell `cellX` .. `cellX` + `cellWidth` of its row.
    void Setup(int count, float cellX, float cellWidth, bool transparent, Data::FontSize fontSize);
    // Where the marker's left edge lies in its cell (after Setup): a longer count makes a wider pill.
    float LeftInCell() const { return m_LeftInCell; }

    int Count() const { return m_Count; }
    Talvorn::Engine::TextLabel* Text() const { return m_Text; }

private:
    Talvorn::Engine::TextLabel* m_Text = nullptr;
    float m_LeftInCell = 0.0f;
    int m_Count = 0;
};

} // namespace Marrowgate::MonthCalendar
