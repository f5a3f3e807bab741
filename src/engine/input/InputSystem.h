#pragma once

#include "engine/ObjectId.h"
#include "engine/Runtime.h"
#include "engine/Vector2.h"
#include "engine/input/KeyEvent.h"
#include "engine/input/PointerEventData.h"

#include <deque>
#include <map>
#include <string>
#include <variant>

namespace Talvorn::Engine {

class ITextInputHost;
class ITextInputReceiver;

// Turns the host's raw pointer and keyboard input into the events of PointerHandlers.h and
// ITextInputReceiver, inside the frame: the host queues input at any time, and the queue is worked off
// in the PointerDispatch phase, followed by the long-press timers. Handlers may therefore create and
// destroy objects as in any other hook; targets are held by id, so a handler that destroys the next
// target (or itself) is safe.
//
// Routing: a press goes to the topmost node under the pointer that takes touches (HitTest). Each event
// then goes to the nearest object from there up that implements its interface. A node under a group
// that is not interactable stops the touch but receives nothing.
//
// Focus: one object implementing ITextInputReceiver may have the keyboard focus. Focusing shows the
// keyboard through the host; a press anywhere outside the focused object takes the focus away (its
// end of edit), as does its destruction.
//
// One per runtime, a subsystem: the host makes it with runtime.Subsystem<InputSystem>() and feeds it;
// screen code finds it with runtime.FindSubsystem<InputSystem>() (none without a host).
class InputSystem {
public:
    static constexpr double kDefaultLongPressTime = 1.0;  // seconds
    static constexpr float kDefaultDragThreshold = 10.0f; // screen pixels

    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Screen pixels per reference unit of the host's canvas (window width in pixels / 1080).
    void SetPixelsPerUnit(float pixelsPerUnit);
    float PixelsPerUnit() const { return m_PixelsPerUnit; }
    // 1080 divided by the screen width in pixels: multiplies a pixel movement into reference units.
    float ScreenWidthRate() const { return 1.0f / m_PixelsPerUnit; }

    double LongPressTime() const { return m_LongPressTime; }
    void SetLongPressTime(double seconds) { m_LongPressTime = seconds; }
    float DragThreshold() const { return m_DragThreshold; }
    void SetDragThreshold(float pixels) { m_DragThreshold = pixels; }

    // ---- raw input from the host (canvas reference units, y down) ----
    void PointerDown(int pointerId, Vector2 position);
    void PointerMove(int pointerId, Vector2 position);
    void PointerUp(int pointerId, Vector2 position);
    // A cancelled touch: ends a drag, but no click.
    void PointerCancel(int pointerId);
    void Scroll(Vector2 position, Vector2 delta);
    void TextInput(std::string text);
    void Composition(std::string text);
    void KeyPress(KeyEvent key);
    // The mouse's secondary (right) button: a long press at once on what lies under the point, with no
    // press, release or click around it. A desktop's way to reach what a phone gives a long press.
    void SecondaryClick(Vector2 position);

    // Where a pointer is now, if it is down.
    bool IsPointerDown(int pointerId = 0) const { return m_Pointers.contains(pointerId); }
    // The pointer movement of the last move event, in screen pixels (zero when none this frame).
    Vector2 LastPixelDelta() const { return m_LastPixelDelta; }
    Vector2 LastPosition() const { return m_LastPosition; }

    // Sends a click to the topmost object under the point that accepts clicks (a tap caught by an
    // overlay passed on to what lies below it). True when one took it.
    bool ExecuteClick(Vector2 position);

    // ---- focus and keyboard ----
    void SetTextInputHost(ITextInputHost* host) { m_Host = host; }
    ITextInputHost* TextInputHost() const { return m_Host; }
    // Gives the focus to the object (which must implement ITextInputReceiver), or clears it with null.
    void SetFocus(ScreenObject* object);
    ScreenObject* Focused() const;
    bool KeyboardShown() const { return m_KeyboardShown; }
    // Tells the host where the caret went, for the input method's window.
    void UpdateCaretRect();

private:
    friend class Runtime;
    explicit InputSystem(Runtime& runtime);

    struct Pointer {
        PointerEventData data;
        ObjectId downTarget = kNoObject;
        ObjectId upTarget = kNoObject;
        ObjectId clickTarget = kNoObject;
        ObjectId dragTarget = kNoObject;
        ObjectId longPressTarget = kNoObject;
        double longPressTime = kDefaultLongPressTime;
        bool longPressFired = false;
        bool eligibleForClick = true;
        bool movedPastThreshold = false;
    };
    struct DownEvent {
        int id;
        Vector2 position;
    };
    struct MoveEvent {
        int id;
        Vector2 position;
    };
    struct UpEvent {
        int id;
        Vector2 position;
        bool cancelled;
    };
    struct ScrollEvent {
        Vector2 position;
        Vector2 delta;
    };
    struct TextEvent {
        std::string text;
    };
    struct CompositionEvent {
        std::string text;
    };
    struct SecondaryClickEvent {
        Vector2 position;
    };
    using Event = std::variant<DownEvent, MoveEvent, UpEvent, ScrollEvent, TextEvent, CompositionEvent,
                               KeyEvent, SecondaryClickEvent>;

    void Dispatch();
    void Handle(const DownEvent& event);
    void Handle(const MoveEvent& event);
    void Handle(const UpEvent& event);
    void Handle(const ScrollEvent& event);
    void Handle(const TextEvent& event);
    void Handle(const CompositionEvent& event);
    void Handle(const KeyEvent& event);
    void Handle(const SecondaryClickEvent& event);
    void CheckLongPresses();
    void DropDeadFocus();
    // The topmost hit and whether it may take events.
    ScreenObject* TopmostInteractable(Vector2 position, ObjectId* hitObject);
    ITextInputReceiver* FocusedReceiver() const;
    PointerEventData MakeData(const Pointer& pointer) const;

    Runtime& m_Runtime;
    Runtime::PhaseCallbackId m_Callback = 0;
    float m_PixelsPerUnit = 1.0f;
    double m_LongPressTime = kDefaultLongPressTime;
    float m_DragThreshold = kDefaultDragThreshold;
    std::deque<Event> m_Queue;
    std::map<int, Pointer> m_Pointers;
    Vector2 m_LastPixelDelta{};
    Vector2 m_LastPosition{};
    std::uint64_t m_LastMoveFrame = 0;

    ITextInputHost* m_Host = nullptr;
    ObjectId m_Focused = kNoObject;
    bool m_KeyboardShown = false;
};

} // namespace Talvorn::Engine
