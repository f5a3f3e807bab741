#pragma once

// The day detail's list of events: one EventItem per event with a SeparateLine under each, in a clipped
// view that scrolls with the finger physics of DayListPhysics. A drag (on the list or, passed on, on the
// panel's header) either moves the whole panel, which closes it when let go below its rest position,
// or scrolls the list, with a slower pull beyond the ends, a fling that decays once let go and a
// spring back from beyond an end. The mouse wheel scrolls it too.
//
// Holidays are never listed; the rest is in the display order of the month page's bars. The list talks
// to its panel through the callbacks below, so that it can be built and tested on its own.

#include "app/ui/calendar/DayListPhysics.h"
#include "calendar/EventData.h"
#include "engine/Ref.h"
#include "engine/ScreenObjectBase.h"
#include "engine/input/PointerHandlers.h"
#include "engine/tween/TweenHandle.h"
#include "platform/DateTime.h"

#include <functional>
#include <span>
#include <vector>

namespace Talvorn::Engine {
class Mask;
}

namespace Marrowgate::MonthCalendar {

class EventItem;
class SeparateLine;

class EventListDisp : public Talvorn::Engine::ScreenObjectBase,
                      public Talvorn::Engine::IDragHandler,
                      public Talvorn::Engine::IScrollHandler,
                      public Talvorn::Engine::IPressCaptureHandler {
public:
    static constexpr float ScrollDeceleration = DayListPhysics::kScrollDeceleration;
    static constexpr const char* kContentName = "Content";

    // A tap or long press on a row outside delete mode.
    std::function<void(const Data::EventData&)> onClick;
    std::function<void(const Data::EventData&)> onLongPress;
    // A row was deleted and is gone; `empty` when it was the last one.
    std::function<void(const Data::EventData&, bool empty)> onDelete;
    // The finger moves the panel (y 0 at rest, negative below it), or let it go below its rest.
    std::function<void(float panelY)> onMovePanel;
    std::function<void()> onPullClose;
    // A drag begins (the panel finishes sliding in first).
    std::function<void()> onBeginDrag;
    // The drag handle shows while the list is at its top and may pull the panel down.
    std::function<void(bool visible)> onHandleVisible;

    EventListDisp();

    void Setup(Talvorn::Platform::DateTime date, std::span<const Data::EventData> events);
    void SetDeleteMode(bool on);
    // Delete mode off at once, every row's delete button at rest.
    void ResetDeleteMode();
    bool IsDeleteMode() const { return m_DeleteMode; }
    void SetControlActive(bool active) { m_IsControlActive = active; }
    bool IsControlActive() const { return m_IsControlActive; }
    int GetEventItemNum() const { return static_cast<int>(m_Rows.size()); }
    // The rows in list order (for the panel's hint and for tests).
    std::vector<EventItem*> Items() const;
    Talvorn::Platform::DateTime Date() const { return m_DateTime; }

    // The scroll offset (0 = top, positive once scrolled up) and the largest one.
    float ContentY() const { return m_Physics.ContentY(); }
    float ContentYMax() const;
    bool IsDragging() const { return m_Physics.Dragging(); }
    bool HandleVisible() const { return m_Physics.HandleVisible(); }

    void OnBeginDrag(const Talvorn::Engine::PointerEventData& event) override;
    void OnDrag(const Talvorn::Engine::PointerEventData& event) override;
    void OnEndDrag(const Talvorn::Engine::PointerEventData& event) override;
    void OnScroll(const Talvorn::Engine::PointerEventData& event,
                  Talvorn::Engine::Vector2 scrollDelta) override;
    bool OnCapturePress(const Talvorn::Engine::PointerEventData& event) override;

protected:
    void Awake() override;
    void Update() override;

private:
    struct Row {
        Talvorn::Engine::Ref<EventItem> item;
        Talvorn::Engine::Ref<SeparateLine> line;
    };

    void Build();
    void ClearRows();
    void AddRow(const Data::EventData& event);
    void OnItemDeleted(EventItem& item);
    // Places the rows from the top (a row folding away takes less) and the content at the offset.
    void Relayout();
    void ApplyScroll();
    void SpringBack(float to);
    float ContentHeight() const;
    float ViewHeight() const;
    float ScreenWidthRate() const;

    DayListPhysics m_Physics;
    Talvorn::Engine::Mask* m_View = nullptr;            // child, owned by the tree
    Talvorn::Engine::ScreenObject* m_Content = nullptr; // child of the view
    std::vector<Row> m_Rows;
    Talvorn::Engine::TweenHandle m_Bound;
    Talvorn::Platform::DateTime m_DateTime;
    bool m_IsControlActive = false;
    bool m_DeleteMode = false;
    bool m_HandleShown = true;
};

} // namespace Marrowgate::MonthCalendar
