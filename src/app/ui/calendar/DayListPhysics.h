#pragma once

// The finger physics of the day detail's event list, apart from drawing: a drag moves the whole panel
// (pulling it down closes it) or scrolls the list, with a slower pull beyond the ends; a released list
// flings on with a decaying speed and springs back from beyond an end. Distances are reference units,
// y of the list content grows as the list scrolls up (0 = top), y of the panel is 0 at rest and negative
// below it.

namespace Marrowgate::MonthCalendar {

class DayListPhysics {
public:
    static constexpr float kScrollDeceleration = 0.94f;

    struct Tunables {
        float scrollSpeedRateWhenOver = 0.3f; // drag factor beyond the ends
    };

    explicit DayListPhysics(Tunables tunables) : m_Tunables(tunables) {}
    DayListPhysics() : DayListPhysics(Tunables{}) {}

    // What a released drag asks for.
    enum class Release {
        Close,         // the panel was pulled below its rest position
        SpringBackTop, // animate the content to 0
        SpringBackEnd, // animate the content to ContentYMax()
        Settle,        // no spring: the fling (if any) runs on in Step
    };

    // A drag begins: the handle visible lets a pull close the panel; the content and view heights give
    // the largest scroll offset.
    void Begin(bool handleVisible, float contentHeight, float viewHeight);
    // A vertical finger movement (positive up, as the list scrolls).
    void Drag(float dy);
    Release End();
    // One frame of a fling; true while it runs.
    bool Step();
    // A spring-back that ended, or anything else that puts the content at a value.
    void SetContentY(float y) { m_ContentY = y; }
    void StopFling() { m_Velocity = 0.0f; }

    float ContentY() const { return m_ContentY; }
    float PanelY() const { return m_PanelY; }
    void SetPanelY(float y) { m_PanelY = y; }
    float ContentYMax() const { return m_ContentYMax; }
    float Velocity() const { return m_Velocity; }
    bool HandleVisible() const { return m_HandleVisible; }
    void SetHandleVisible(bool visible) { m_HandleVisible = visible; }
    bool Dragging() const { return m_Dragging; }
    void EndDragging() { m_Dragging = false; }

private:
    void Scroll(float dy);

    Tunables m_Tunables;
    float m_ContentY = 0.0f;
    float m_PreviousY = 0.0f;
    float m_PanelY = 0.0f;
    float m_ContentYMax = 0.0f;
    float m_Velocity = 0.0f;
    bool m_CanClose = false;
    bool m_HandleVisible = true;
    bool m_Dragging = false;
};

} // namespace Marrowgate::MonthCalendar
