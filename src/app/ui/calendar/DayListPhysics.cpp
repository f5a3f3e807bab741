#include "app/ui/calendar/DayListPhysics.h"

#include <algorithm>
#include <cmath>

namespace Marrowgate::MonthCalendar {

void DayListPhysics::Begin(bool handleVisible, float contentHeight, float viewHeight) {
    m_Dragging = true;
    m_Velocity = 0.0f;
    m_HandleVisible = handleVisible;
    m_CanClose = handleVisible;
    const float overflow = contentHeight - viewHeight;
    m_ContentYMax = std::isfinite(overflow) && overflow > 0.0f ? overflow : 0.0f;
}

void DayListPhysics::Scroll(float dy) {
    const float next = m_ContentY + dy;
    m_ContentY += next < 0.0f || next > m_ContentYMax ? dy * m_Tunables.scrollSpeedRateWhenOver : dy;
}

void DayListPhysics::Drag(float dy) {
    if (!m_Dragging || !std::isfinite(dy)) {
        return;
    }
    m_PreviousY = m_ContentY;
    if (dy < 0.0f) {
        // The finger moves down: the panel follows while closing is allowed, else the list scrolls back.
        if (m_CanClose) {
            m_PanelY = std::min(m_PanelY + dy, 0.0f);
        } else {
            Scroll(dy);
        }
    } else if (dy > 0.0f) {
        if (m_CanClose && m_PanelY < 0.0f) {
            m_PanelY = std::min(m_PanelY + dy, 0.0f);
        } else {
            Scroll(dy);
        }
    }
    // Once the list has scrolled, a pull in the same drag scrolls it back instead of closing the panel.
    if (m_ContentY > 0.0f) {
        m_HandleVisible = false;
        m_CanClose = false;
    }
}

DayListPhysics::Release DayListPhysics::End() {
    if (m_PanelY < 0.0f) {
        m_Dragging = false;
        return Release::Close;
    }
    m_Velocity = m_ContentY - m_PreviousY;
    if (m_ContentY < 0.0f) {
        m_Velocity = 0.0f;
        return Release::SpringBackTop;
    }
    if (m_ContentY > m_ContentYMax) {
        m_Velocity = 0.0f;
        return Release::SpringBackEnd;
    }
    m_Dragging = false;
    return Release::Settle;
}

bool DayListPhysics::Step() {
    if (m_Dragging || m_Velocity == 0.0f) {
        return false;
    }
    Scroll(m_Velocity);
    if (m_ContentY < 0.0f) {
        m_Velocity = 0.0f;
        m_ContentY = 0.0f;
        m_HandleVisible = true;
    } else if (m_ContentY > m_ContentYMax) {
        m_Velocity = 0.0f;
        m_ContentY = m_ContentYMax;
        if (m_ContentYMax == 0.0f) {
            m_HandleVisible = true;
        }
    } else {
        m_Velocity *= kScrollDeceleration;
        // A speed too small to see would never reach 0 by multiplying.
        if (std::fabs(m_Velocity) < 0.01f) {
            m_Velocity = 0.0f;
        }
    }
    return m_Velocity != 0.0f;
}

} // namespace Marrowgate::MonthCalendar
