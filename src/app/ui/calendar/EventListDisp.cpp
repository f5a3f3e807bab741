/*
 * Shows a day's events as a column of rows with separators and scrolls it inside a mask. Pointer
 * events feed DayListPhysics, which holds the scroll position, the fling and the pull on the
 * panel, and ApplyScroll copies the position to the content. Setup rebuilds the rows from scratch,
 * while a deletion removes one row after its fold has played. A position can be moved by a finger,
 * a fling, a wheel or the spring-back tween, so each new source first stops those that would work
 * against it.
 */
#include "app/ui/calendar/EventListDisp.h"

#include "app/ui/calendar/EventItem.h"
#include "app/ui/calendar/SeparateLine.h"
#include "app/ui/calendar/WeekRowLayout.h"
#include "calendar/EventContext.h"
#include "device/DeviceCalendarManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Mask.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "ui/Theme.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <string>

namespace Marrowgate::MonthCalendar {

using Talvorn::Engine::LayoutRect;
using Talvorn::Engine::Ref;
using Talvorn::Ui::Theme;

namespace {

// Measures y downwards from the parent's top and stretches across its width; only the separators
// use the left inset.
void PlaceRow(LayoutRect& layout, float y, float height, float left = 0.0f) {
    layout.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    layout.pivot = {0.0f, 1.0f};
    layout.offsetMin = {left, -(y + height)};
    layout.offsetMax = {0.0f, -y};
}

} // namespace

EventListDisp::EventListDisp() : m_Physics(DayListPhysics::Tunables{Theme::EventListOverScrollRate}) {}

void EventListDisp::Awake() {
    Build();
}

void EventListDisp::Build() {
    if (m_View != nullptr) {
        return;
    }
    // The view takes the touches between and below the rows, so that the whole list drags.
    m_View = &AddChild<Talvorn::Engine::Mask>("View");
    m_View->Layout().Stretch();
    m_Content = &m_View->AddChild<Talvorn::Engine::ScreenObject>(kContentName);
    PlaceRow(m_Content->Layout(), 0.0f, 0.0f);
}

std::vector<EventItem*> EventListDisp::Items() const {
    std::vector<EventItem*> items;
    for (const Row& row : m_Rows) {
        // The rows hold weak handles, so a row whose item is gone is skipped and not dereferenced.
        if (EventItem* item = row.item.Get()) {
            items.push_back(item);
        }
    }
    return items;
}

void EventListDisp::ClearRows() {
    for (const Row& row : m_Rows) {
        Destroy(row.item.Get());
        Destroy(row.line.Get());
    }
    m_Rows.clear();
}

void EventListDisp::Setup(Talvorn::Platform::DateTime date, std::span<const Data::EventData> events) {
    Build();
    m_DateTime = date;
    // The tween goes first: left running, it would write its own position over the reset below.
    m_Bound.Kill();
    m_Physics.StopFling();
    m_Physics.EndDragging();
    m_Physics.SetContentY(0.0f);
    m_Physics.SetPanelY(0.0f);
    m_Physics.SetHandleVisible(true);
    ClearRows();

    // Holidays show as the red day number on the month page, never as a row.
    const Data::DeviceCalendarManager* manager = Data::DeviceCalendarManager::Instance();
    // These point into the caller's span and are used only within this call; each row stores the
    // event it is given.
    std::vector<const Data::EventData*> listed;
    listed.reserve(events.size());
    for (const Data::EventData& event : events) {
        if (manager == nullptr || !manager->IsHolidayCalendarEvent(event)) {
            listed.push_back(&event);
        }
    }
    // The order of the month page's bars; the context outlives the comparison.
    const auto context = Data::EventContext::Current();
    // OrderOf may return no comparison, and then the events stay in the order they came in. With
    // one, the stable sort keeps that order among equals.
    if (const auto before = WeekRowLayout::OrderOf(context->GetDisplayOrderOfEvents(), *context)) {
        std::stable_sort(listed.begin(), listed.end(), before);
    }
    for (const Data::EventData* event : listed) {
        AddRow(*event);
    }
    // The new rows start with their delete buttons away, so the flag has to match them.
    m_DeleteMode = false;
    Relayout();
    ApplyScroll();
    SetControlActive(true);
}

void EventListDisp::AddRow(const Data::EventData& event) {
    // Numbered, so that a script can reach one row's delete button by its name path.
    auto& item = m_Content->AddChild<EventItem>(fmt::format("EventItem-{}", m_Rows.size()));
    item.Setup(event);
    item.onClick = [this](const Data::EventData& clicked) {
        // In delete mode a tap on a row does nothing: only its delete button acts.
        if (m_IsControlActive && !m_DeleteMode && onClick) {
            onClick(clicked);
        }
    };
    item.onLongPress = [this](const Data::EventData& pressed) {
        if (m_IsControlActive && !m_DeleteMode && onLongPress) {
            onLongPress(pressed);
        }
    };
    // The handle lets a late report from a row that no longer exists pass without effect.
    item.onDelete = [this, ref = Ref<EventItem>::From(item)](const Data::EventData&) {
        if (EventItem* deleted = ref.Get()) {
            OnItemDeleted(*deleted);
        }
    };
    auto& line = m_Content->AddChild<SeparateLine>("SeparateLine");
    // Item and separator are stored as a pair, so that they are laid out and destroyed together.
    m_Rows.push_back({Ref<EventItem>::From(item), Ref<SeparateLine>::From(line)});
}

void EventListDisp::OnItemDeleted(EventItem& item) {
    const auto found =
        std::find_if(m_Rows.begin(), m_Rows.end(), [&](const Row& row) { return row.item.Get() == &item; });
    if (found == m_Rows.end()) {
        return;
    }
    // Taken while the row is still listed, so a value below two means that no row remains.
    const int count = GetEventItemNum();
    // A copy, because the event belongs to the item destroyed on the next line and is still needed
    // for onDelete.
    const Data::EventData event = item.GetEventData();
    Destroy(found->item.Get());
    Destroy(found->line.Get());
    m_Rows.erase(found);
    Relayout();
    // Fewer rows may leave the list scrolled past its new end.
    const float max = ContentYMax();
    // If the list was scrolled to 300 and now ends at 180, it moves back to 180.
    if (m_Physics.ContentY() > max) {
        m_Physics.SetContentY(max);
    }
    // A list that fits its view has nothing to scroll, so the handle returns.
    if (max <= 0.0f) {
        m_Physics.SetHandleVisible(true);
    }
    ApplyScroll();
    if (onDelete) {
        onDelete(event, count < 2);
    }
}

void EventListDisp::SetDeleteMode(bool on) {
    m_DeleteMode = on;
    for (EventItem* item : Items()) {
        item->SetDeleteButtonShown(on, true);
    }
}

// Does the same as SetDeleteMode(false) but at once, with no slide.
void EventListDisp::ResetDeleteMode() {
    m_DeleteMode = false;
    for (EventItem* item : Items()) {
        item->SetDeleteButtonShown(false, false);
    }
}

// Falls back to 1 while the list is outside the tree or there is no input system, so that heights
// can be computed before it is attached.
float EventListDisp::ScreenWidthRate() const {
    if (!IsAttached()) {
        return 1.0f;
    }
    const auto* input = GetRuntime().FindSubsystem<Talvorn::Engine::InputSystem>();
    return input != nullptr ? input->ScreenWidthRate() : 1.0f;
}

float EventListDisp::ContentHeight() const {
    float height = 0.0f;
    const float line = SeparateLine::PixelHeight(ScreenWidthRate());
    for (const Row& row : m_Rows) {
        if (const EventItem* item = row.item.Get()) {
            height += Theme::EventItemHeight * item->HeightFactor() + line;
        }
    }
    return height;
}

float EventListDisp::ViewHeight() const {
    const float height = m_View != nullptr ? m_View->Layout().rect.size.y : 0.0f;
    // Before the first layout pass: the panel's list area.
    return height > 0.0f ? height : Theme::DayDetailHeight - Theme::DayDetailHeaderHeight;
}

float EventListDisp::ContentYMax() const {
    // Content of 900 in a view of 600 scrolls up to 300; content shorter than the view gives 0 and
    // not a negative limit.
    return std::max(0.0f, ContentHeight() - ViewHeight());
}

void EventListDisp::Relayout() {
    if (m_Content == nullptr) {
        return;
    }
    const float line = SeparateLine::PixelHeight(ScreenWidthRate());
    float y = 0.0f;
    for (const Row& row : m_Rows) {
        EventItem* item = row.item.Get();
        if (item == nullptr) {
            continue;
        }
        const float height = Theme::EventItemHeight * item->HeightFactor();
        // The row keeps its full height while only the running y shrinks, so a folding row is not
        // squeezed: the rows below slide up over its place. At 150 high and a factor of 0.4 the
        // separator lies 60 below the row's top.
        PlaceRow(item->Layout(), y, Theme::EventItemHeight);
        y += height;
        if (SeparateLine* separator = row.line.Get()) {
            PlaceRow(separator->Layout(), y, line, Theme::PanelMargin);
            // The line fades along with its row, and the gap it takes closes at the same rate.
            separator->SetColor(Theme::Hairline.WithAlpha(Theme::Hairline.a * item->HeightFactor()));
        }
        y += line * item->HeightFactor();
    }
    PlaceRow(m_Content->Layout(), 0.0f, y);
}

void EventListDisp::ApplyScroll() {
    if (m_Content != nullptr) {
        m_Content->Layout().localPosition.y = m_Physics.ContentY();
    }
    const bool visible = m_Physics.HandleVisible();
    if (visible != m_HandleShown) {
        // Stored before the callback, so that a call back into the list does not report the same
        // change again.
        m_HandleShown = visible;
        if (onHandleVisible) {
            onHandleVisible(visible);
        }
    }
}

void EventListDisp::Update() {
    bool folding = false;
    for (const Row& row : m_Rows) {
        if (const EventItem* item = row.item.Get(); item != nullptr && item->IsDeleting()) {
            folding = true;
        }
    }
    if (folding) {
        // The height factors of folding rows change with the animation, so the layout has to
        // follow until the row is removed.
        Relayout();
    }
    // A finger on the list has precedence; the fling moves it only between drags and costs nothing
    // once the velocity is zero.
    if (!m_Physics.Dragging() && m_Physics.Velocity() != 0.0f) {
        m_Physics.Step();
        ApplyScroll();
    }
}

void EventListDisp::OnBeginDrag(const Talvorn::Engine::PointerEventData& event) {
    static_cast<void>(event);
    if (!m_IsControlActive) {
        return;
    }
    // A spring-back still under way would pull the list out from under the finger.
    m_Bound.Kill();
    for (EventItem* item : Items()) {
        // The press has become a drag, so the row under the finger loses its highlight.
        item->ClearPressed();
    }
    if (onBeginDrag) {
        onBeginDrag();
    }
    m_Physics.SetPanelY(0.0f);
    // The physics gets both heights here, at the start of the drag, and the release at the end
    // asks it for its own limit.
    m_Physics.Begin(m_Physics.HandleVisible(), ContentHeight(), ViewHeight());
}

void EventListDisp::OnDrag(const Talvorn::Engine::PointerEventData& event) {
    // Also drops moves of a drag whose start was ignored because the control was off.
    if (!m_IsControlActive || !m_Physics.Dragging()) {
        return;
    }
    // Pointer pixels in reference units, up positive as the list scrolls.
    const float dy = -event.pixelDelta.y * event.screenWidthRate;
    const float panelBefore = m_Physics.PanelY();
    m_Physics.Drag(dy);
    ApplyScroll();
    // One movement may scroll the list, pull the panel or both; the panel is told only when its
    // own offset changed.
    if (m_Physics.PanelY() != panelBefore && onMovePanel) {
        onMovePanel(m_Physics.PanelY());
    }
}

void EventListDisp::OnEndDrag(const Talvorn::Engine::PointerEventData& event) {
    static_cast<void>(event);
    if (!m_IsControlActive || !m_Physics.Dragging()) {
        return;
    }
    // The physics decides what letting go means. Settle starts nothing here: any velocity left is
    // played out by Update.
    switch (m_Physics.End()) {
    case DayListPhysics::Release::Close:
        if (onPullClose) {
            onPullClose();
        }
        break;
    case DayListPhysics::Release::SpringBackTop:
        SpringBack(0.0f);
        break;
    case DayListPhysics::Release::SpringBackEnd:
        // Returns to the limit of the finished drag, not to a newly measured one.
        SpringBack(m_Physics.ContentYMax());
        break;
    case DayListPhysics::Release::Settle:
        break;
    }
}

void EventListDisp::SpringBack(float to) {
    m_Bound.Kill();
    Talvorn::Engine::Tween tween(m_Physics.ContentY(), to, Theme::EventListBound.seconds,
                                 Theme::EventListBound.ease);
    tween.OnUpdate([this](float y) {
        m_Physics.SetContentY(y);
        ApplyScroll();
    });
    tween.OnComplete([this, to] {
        m_Physics.EndDragging();
        // Back at the top the list may pull the panel down again.
        if (to <= 0.0f) {
            // Only a return to the top does this; after a spring back to the end the handle stays
            // as it was.
            m_Physics.SetHandleVisible(true);
        }
        ApplyScroll();
    });
    // The handle is kept so that Setup, a new drag or the wheel can stop the movement halfway.
    m_Bound = Talvorn::Engine::TweenRunner::Start(*this, std::move(tween));
}

void EventListDisp::OnScroll(const Talvorn::Engine::PointerEventData& event,
                             Talvorn::Engine::Vector2 scrollDelta) {
    static_cast<void>(event);
    // A delta that is not a number would pass through clamp unchanged and spoil the position for
    // good.
    if (!m_IsControlActive || m_Physics.Dragging() || !std::isfinite(scrollDelta.y)) {
        return;
    }
    m_Bound.Kill();
    m_Physics.StopFling();
    // The wheel does not scroll past the ends: at 280 with a limit of 300, a delta of 50 stops at
    // 300.
    const float y = std::clamp(m_Physics.ContentY() + scrollDelta.y, 0.0f, ContentYMax());
    m_Physics.SetContentY(y);
    // The handle belongs to the top of the list, so scrolling away from it hides the handle and
    // returning shows it again.
    m_Physics.SetHandleVisible(y <= 0.0f);
    ApplyScroll();
}

bool EventListDisp::OnCapturePress(const Talvorn::Engine::PointerEventData& event) {
    static_cast<void>(event);
    // A finger on a gliding list stops it; it does not also tap the row it lands on.
    if (m_IsControlActive && !m_Physics.Dragging() && m_Physics.Velocity() != 0.0f) {
        m_Physics.StopFling();
        return true;
    }
    // A list at rest, under a finger or switched off leaves the press to the row.
    return false;
}

} // namespace Marrowgate::MonthCalendar
