#pragma once

#include "engine/input/PointerEventData.h"

namespace Talvorn::Engine {

// The pointer events a screen object can take, each an interface of its own so that an object takes
// only what it implements. An event goes to the nearest object implementing its interface, starting
// at the topmost node under the pointer and walking up its ancestors; so a button's label passes a
// click on to the button.
//
// A press is a click when the pointer goes up over the same click handler it went down on, without a
// drag or a long press in between. A drag begins once the pointer has moved the drag threshold from
// where it went down; a long press fires when the pointer is held still for the long-press time.

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    // Goes to the object that took the press, wherever the pointer is now.
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
    // True for a handler whose click acts on the point it lands on (a wheel turns the tapped row into its
    // band): a scripted tap on one of its texts then lands on that text, not in the handler's middle.
    virtual bool ClickActsWhereTouched() const { return false; }
};

class ILongPressHandler {
public:
    virtual ~ILongPressHandler() = default;
    virtual void OnLongPress(const PointerEventData& event) = 0;
    // Seconds the pointer must be held; a negative value uses the input system's default.
    virtual double LongPressTime() const { return -1.0; }
};

// Begin, drag and end go to the same object: the nearest drag handler at the press.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& event) { static_cast<void>(event); }
    virtual void OnDrag(const PointerEventData& event) = 0;
    virtual void OnEndDrag(const PointerEventData& event) { static_cast<void>(event); }
};

// Asked first, from the topmost node under a fresh press up through its ancestors: the first that
// answers true takes the whole press. Nothing below it hears of the press (no down, up, click or long
// press), and a drag of that press goes to it when it is a drag handler. A gliding list uses it: the
// finger that stops the glide must not also tap the row it landed on.
class IPressCaptureHandler {
public:
    virtual ~IPressCaptureHandler() = default;
    virtual bool OnCapturePress(const PointerEventData& event) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    // A mouse wheel or touchpad scroll over the object, in reference units (positive y: content moves up).
    virtual void OnScroll(const PointerEventData& event, Vector2 scrollDelta) = 0;
};

// A control that can be switched off while it stays on screen (a disabled button): it still takes the
// pointer, so that a tap on it does not fall through to what lies below, but does nothing with it. Scripts
// and tests that look for something to tap ask this, so that they never report a dead control as tappable.
class IInteractionState {
public:
    virtual ~IInteractionState() = default;
    virtual bool AcceptsInteraction() const = 0;
};

} // namespace Talvorn::Engine
