#pragma once

// One row of the sort panel: it wraps a row object built for the panel (which then takes no touches of
// its own) and remembers `index`, its position when the panel opened. A long press lifts it (the
// panel's BeginSort); while lifted it follows the pointer and drops at the end of the press. While
// nothing is lifted, drags on it scroll the panel's list. "MoveUp" and "MoveDown" glide it into the
// slot it moves to when the lifted row passes it.

#include "engine/input/PointerHandlers.h"
#include "engine/render/Image.h"
#include "engine/tween/TweenHandle.h"

namespace Marrowgate::ShiftSetting {

class SortListPanel;

class SortListItem : public Talvorn::Engine::Image,
                     public Talvorn::Engine::ILongPressHandler,
                     public Talvorn::Engine::IDragHandler,
                     public Talvorn::Engine::IPointerDownHandler,
                     public Talvorn::Engine::IPointerUpHandler {
public:
    static constexpr const char* StateMoveUp = "MoveUp";
    static constexpr const char* StateMoveDown = "MoveDown";

    int index = 0;

    // `content`: the row, a child of this item already.
    void Setup(SortListPanel& panel, Talvorn::Engine::ScreenObject& content, int originalIndex);
    float Height() const { return m_Height; }
    Talvorn::Engine::ScreenObject* ContentObject() const { return m_Content; }

    // A state above: the item starts one row away (below for MoveUp) and glides into place.
    void Play(const char* state);
    // Lifted: a little larger, with a shadow.
    void SetLifted(bool lifted);
    bool IsLifted() const { return m_Lifted; }
    void SetFocused(bool focused);
    bool IsFocused() const { return m_Focused; }

    void OnLongPress(const Talvorn::Engine::PointerEventData& event) override;
    void OnBeginDrag(const Talvorn::Engine::PointerEventData& event) override;
    void OnDrag(const Talvorn::Engine::PointerEventData& event) override;
    void OnEndDrag(const Talvorn::Engine::PointerEventData& event) override;
    void OnPointerDown(const Talvorn::Engine::PointerEventData& event) override;
    void OnPointerUp(const Talvorn::Engine::PointerEventData& event) override;

private:
    void Refresh();

    SortListPanel* m_Panel = nullptr;
    Talvorn::Engine::ScreenObject* m_Content = nullptr;
    Talvorn::Engine::TweenHandle m_Move;
    Talvorn::Engine::TweenHandle m_Lift;
    float m_Height = 0.0f;
    bool m_Lifted = false;
    bool m_Focused = false;
    // The drag of this press goes to the list (scrolling), not to sorting.
    bool m_DragScrolls = false;
};

} // namespace Marrowgate::ShiftSetting
