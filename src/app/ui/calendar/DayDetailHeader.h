#pragma once

// The top of the day detail panel: the drag handle, and the area above the list whose drags move the
// panel or the list exactly as drags on the list do (they are passed on to it). The panel puts its date
// and buttons on it. The mouse wheel over it scrolls the list.

#include "engine/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/Image.h"

namespace Marrowgate::MonthCalendar {

class EventListDisp;

class DayDetailHeader : public Talvorn::Engine::Image,
                        public Talvorn::Engine::IDragHandler,
                        public Talvorn::Engine::IScrollHandler {
public:
    static constexpr const char* kHandleName = "Handle";

    DayDetailHeader();

    void SetEventListDisp(EventListDisp& list);
    // The handle shows while a pull may close the panel.
    void SetHandleVisible(bool visible);
    bool HandleVisible() const;

    void OnBeginDrag(const Talvorn::Engine::PointerEventData& event) override;
    void OnDrag(const Talvorn::Engine::PointerEventData& event) override;
    void OnEndDrag(const Talvorn::Engine::PointerEventData& event) override;
    // The mouse wheel over the header scrolls the list as well.
    void OnScroll(const Talvorn::Engine::PointerEventData& event,
                  Talvorn::Engine::Vector2 scrollDelta) override;

protected:
    void Awake() override;

private:
    void Build();

    Talvorn::Engine::Image* m_Hundle = nullptr; // child, owned by the tree
    Talvorn::Engine::Ref<EventListDisp> m_EventListDisp;
};

} // namespace Marrowgate::MonthCalendar
