/*
 * Turns touches on one row into scrolling or sorting and animates the row's moves. A long press
 * asks the panel to begin a sort; OnBeginDrag then settles whether the drag goes to the panel's
 * scroll view or, for a lifted row, to its MoveSort. The drop reaches EndSort from either
 * OnEndDrag or OnPointerUp. Position and scale each have their own tween, so gliding and lifting
 * do not stop each other's handle by accident.
 */
#include "app/ui/shift/SortListItem.h"

#include "app/ui/shift/SortListPanel.h"
#include "engine/render/ScrollView.h"
#include "engine/render/VisualNode.h"
#include "engine/tween/TweenRunner.h"
#include "ui/Theme.h"

namespace Marrowgate::ShiftSetting {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

namespace {

// The row is a picture in the panel: its own buttons take no touches, the item takes them all.
void MakeDeaf(Engine::ScreenObject& object) {
    // Objects that are not visual nodes are passed over, but their children are still visited, so
    // nested buttons are reached too.
    if (auto* visual = dynamic_cast<Engine::VisualNode*>(&object)) {
        visual->SetRaycastTarget(false);
    }
    for (const auto& child : object.Children()) {
        MakeDeaf(*child);
    }
}

} // namespace

void SortListItem::Setup(SortListPanel& panel, Engine::ScreenObject& content, int originalIndex) {
    m_Panel = &panel;
    m_Content = &content;
    index = originalIndex;
    // The row's preferred height must be set beforehand: the item takes it over and Play uses it
    // as the gliding distance.
    m_Height = content.Layout().element.preferredHeight;
    Layout().element.preferredHeight = m_Height;
    SetColor(Theme::Background);
    content.Layout().Stretch();
    MakeDeaf(content);
    auto& focus = AddChild<Engine::Image>("Focus");
    focus.Layout().Stretch(4.0f, 4.0f, 4.0f, 4.0f);
    focus.SetShape(Engine::Image::Shape::RoundedRectangle);
    focus.SetCornerRadius(Theme::EditorRowRadius);
    focus.SetColor(Theme::SortFocus);
    focus.SetStroke(Theme::Accent, 4.0f);
    focus.SetRaycastTarget(false);
    focus.SetActive(false);
}

void SortListItem::Play(const char* state) {
    // Compared by text, and anything other than "MoveUp" counts as moving down. For a row 160
    // high, MoveUp starts at -160 and runs to 0.
    const float from = std::string_view(state) == StateMoveUp ? -m_Height : m_Height;
    m_Move.Kill();
    Layout().localPosition.y = from;
    Engine::Tween tween(from, 0.0f, Theme::SortPass.seconds, Theme::SortPass.ease);
    tween.OnUpdate([this](float y) { Layout().localPosition.y = y; });
    m_Move = Engine::TweenRunner::Start(*this, std::move(tween));
}

void SortListItem::SetLifted(bool lifted) {
    m_Lifted = lifted;
    m_Move.Kill();
    // Ends any glide in the slot itself, so no leftover offset stays on a row being lifted or
    // dropped.
    Layout().localPosition.y = 0.0f;
    SetShadow(lifted
                  ? Engine::Shadow{Theme::SortShadow, {0.0f, Theme::SortShadowOffset}, Theme::SortShadowBlur}
                  : Engine::Shadow{});
    m_Lift.Kill();
    // Starts from the present scale, so a row dropped while still growing shrinks from there
    // without a jump.
    const float from = Layout().scale.x;
    const float to = lifted ? Theme::SortLiftScale : 1.0f;
    Engine::Tween tween(from, to, Theme::SortLift.seconds, Theme::SortLift.ease);
    tween.OnUpdate([this](float scale) { Layout().scale = {scale, scale}; });
    m_Lift = Engine::TweenRunner::Start(*this, std::move(tween));
}

void SortListItem::SetFocused(bool focused) {
    m_Focused = focused;
    if (Engine::ScreenObject* ring = Find("Focus")) {
        ring->SetActive(focused);
    }
}

void SortListItem::OnLongPress(const Engine::PointerEventData& event) {
    // Only one row can be lifted at a time; a long press during a sort is ignored.
    if (m_Panel != nullptr && !m_Panel->IsSorting()) {
        m_Panel->BeginSort(*this, event.position);
    }
}

void SortListItem::OnPointerDown(const Engine::PointerEventData& event) {
    static_cast<void>(event);
    m_DragScrolls = false;
}

void SortListItem::OnBeginDrag(const Engine::PointerEventData& event) {
    if (m_Panel == nullptr) {
        return;
    }
    // Settled once for the whole drag, so a drag that began as scrolling stays with the list until
    // it ends.
    m_DragScrolls = !m_Lifted;
    if (m_DragScrolls) {
        m_Panel->Scroll().OnBeginDrag(event);
    } else {
        m_Panel->MoveSort(event.position);
    }
}

void SortListItem::OnDrag(const Engine::PointerEventData& event) {
    if (m_Panel == nullptr) {
        return;
    }
    if (m_DragScrolls) {
        m_Panel->Scroll().OnDrag(event);
    } else if (m_Lifted) {
        m_Panel->MoveSort(event.position);
    }
}

void SortListItem::OnEndDrag(const Engine::PointerEventData& event) {
    if (m_Panel == nullptr) {
        return;
    }
    if (m_DragScrolls) {
        m_DragScrolls = false;
        m_Panel->Scroll().OnEndDrag(event);
    } else if (m_Lifted) {
        m_Panel->EndSort();
    }
}

void SortListItem::OnPointerUp(const Engine::PointerEventData& event) {
    // Covers a lifted row let go without a drag; after a drag, OnEndDrag does the dropping.
    if (m_Panel != nullptr && m_Lifted && !event.dragging) {
        m_Panel->EndSort();
    }
}

} // namespace Marrowgate::ShiftSetting
