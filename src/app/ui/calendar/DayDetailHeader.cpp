/*
 * Draws the small handle at the top of the day detail panel and passes drags and wheel movement on
 * to the event list, which does the actual moving. The handle is made on first need, by Awake or
 * by SetHandleVisible, whichever comes first. The list is looked up again for each pointer event,
 * and input is dropped while none is set or it can no longer be reached.
 */
#include "app/ui/calendar/DayDetailHeader.h"

#include "app/ui/calendar/EventListDisp.h"
#include "ui/Theme.h"

namespace Marrowgate::MonthCalendar {

using Talvorn::Ui::Theme;

DayDetailHeader::DayDetailHeader() {
    // Invisible, but it takes the touches of the whole header.
    SetColor(Talvorn::Engine::Color::Clear());
}

void DayDetailHeader::Awake() {
    Build();
}

void DayDetailHeader::Build() {
    // Awake and every SetHandleVisible call come through here, so this return keeps a second
    // handle from being added.
    if (m_Hundle != nullptr) {
        return;
    }
    m_Hundle = &AddChild<Talvorn::Engine::Image>(kHandleName);
    Talvorn::Engine::LayoutRect& layout = m_Hundle->Layout();
    // Both anchors sit at the top centre, so the offsets below are measured from there and
    // negative y means further down.
    layout.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    layout.pivot = {0.5f, 1.0f};
    layout.offsetMin = {-Theme::DayDetailHandleWidth / 2.0f,
                        -(Theme::DayDetailHandleTop + Theme::DayDetailHandleHeight)};
    layout.offsetMax = {Theme::DayDetailHandleWidth / 2.0f, -Theme::DayDetailHandleTop};
    m_Hundle->SetCornerRadius(Theme::DayDetailHandleHeight / 2.0f);
    m_Hundle->SetColor(Theme::DayDetailHandle);
    // Lets a touch on the handle reach the header beneath, which forwards the drag.
    m_Hundle->SetRaycastTarget(false);
}

void DayDetailHeader::SetEventListDisp(EventListDisp& list) {
    m_EventListDisp = Talvorn::Engine::Ref<EventListDisp>::From(list);
}

void DayDetailHeader::SetHandleVisible(bool visible) {
    Build();
    m_Hundle->SetActive(visible);
}

bool DayDetailHeader::HandleVisible() const {
    return m_Hundle != nullptr && m_Hundle->ActiveSelf();
}

void DayDetailHeader::OnBeginDrag(const Talvorn::Engine::PointerEventData& event) {
    if (EventListDisp* list = m_EventListDisp.Get()) {
        list->OnBeginDrag(event);
    }
}

void DayDetailHeader::OnDrag(const Talvorn::Engine::PointerEventData& event) {
    if (EventListDisp* list = m_EventListDisp.Get()) {
        list->OnDrag(event);
    }
}

void DayDetailHeader::OnEndDrag(const Talvorn::Engine::PointerEventData& event) {
    if (EventListDisp* list = m_EventListDisp.Get()) {
        list->OnEndDrag(event);
    }
}

void DayDetailHeader::OnScroll(const Talvorn::Engine::PointerEventData& event,
                               Talvorn::Engine::Vector2 scrollDelta) {
    if (EventListDisp* list = m_EventListDisp.Get()) {
        list->OnScroll(event, scrollDelta);
    }
}

} // namespace Marrowgate::MonthCalendar
