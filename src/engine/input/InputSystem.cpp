/*
 * Queues raw pointer, text and key input and delivers it to screen objects once the runtime
 * reaches its pointer phase. A press fixes its targets by id in a per-pointer record; later moves,
 * the release and the long-press check read that record and look the ids up again before each
 * call. Text goes to the focused receiver, while keys go there first or, if it does not take them,
 * through the key handlers from the top down. Focus is checked before the first event and after
 * each one, so a receiver that was hidden or destroyed gets no further input.
 */
#include "engine/input/InputSystem.h"

#include "engine/ObjectRegistry.h"
#include "engine/input/HitTest.h"
#include "engine/input/IKeyHandler.h"
#include "engine/input/ITextInputHost.h"
#include "engine/input/ITextInputReceiver.h"
#include "engine/input/PointerHandlers.h"

#include <cmath>

namespace Talvorn::Engine {

namespace {

ObjectId IdOf(ScreenObject* object) {
    return object == nullptr ? kNoObject : object->Id();
}

// Resolves an id at the moment of use; an object that is still registered but already destroyed
// counts as gone.
ScreenObject* Live(ObjectId id) {
    ScreenObject* object = id == kNoObject ? nullptr : ObjectRegistry::Find(id);
    return object == nullptr || object->IsDestroyed() ? nullptr : object;
}

// Active key handlers in drawing order (bottom first); a subtree under a group that takes no
// interaction is left out, as it would be for a touch.
void CollectKeyHandlers(ScreenObject& node, std::vector<ObjectId>& handlers) {
    // Touch transparency is not consulted here: a node with blocksRaycasts false still gets keys.
    if (!node.ActiveSelf() || node.IsDestroyed() || !HitTest::PropertiesOf(node).interactable) {
        return;
    }
    if (dynamic_cast<IKeyHandler*>(&node) != nullptr) {
        handlers.push_back(node.Id());
    }
    // A parent is stored before its children, so reading the list backwards reaches the children
    // first.
    for (const auto& child : node.Children()) {
        CollectKeyHandlers(*child, handlers);
    }
}

// Keys a text field does not use: they go on to the screen even while a field has the focus.
bool IsScreenKey(const KeyEvent& event) {
    return event.alt || event.key == Key::PageUp || event.key == Key::PageDown || event.key == Key::Back;
}

// The interface pointer is cast across to its ScreenObject to get an id. With no hit or no handler
// the null passes through both calls and gives kNoObject.
template <class T> ObjectId HandlerId(ScreenObject* hit) {
    T* handler = HitTest::FindHandler<T>(hit);
    return IdOf(dynamic_cast<ScreenObject*>(handler));
}

template <class T> T* LiveHandler(ObjectId id) {
    return dynamic_cast<T*>(Live(id));
}

} // namespace

// The callback captures this, so the destructor has to remove it, and the runtime must outlive
// this object.
InputSystem::InputSystem(Runtime& runtime) : m_Runtime(runtime) {
    m_Callback = runtime.AddPhaseCallback(FramePhase::PointerDispatch, [this] { Dispatch(); });
}

InputSystem::~InputSystem() {
    m_Runtime.RemovePhaseCallback(m_Callback);
}

// ScreenWidthRate divides by this value, so zero and negative input fall back to 1.
void InputSystem::SetPixelsPerUnit(float pixelsPerUnit) {
    m_PixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
}

// One queue for all kinds of input keeps their order: text queued between a down and an up is
// delivered between them.
void InputSystem::PointerDown(int pointerId, Vector2 position) {
    m_Queue.emplace_back(DownEvent{pointerId, position});
}
void InputSystem::PointerMove(int pointerId, Vector2 position) {
    m_Queue.emplace_back(MoveEvent{pointerId, position});
}
void InputSystem::PointerUp(int pointerId, Vector2 position) {
    m_Queue.emplace_back(UpEvent{pointerId, position, false});
}
// The empty position is never read, because the handler skips it for a cancelled pointer.
void InputSystem::PointerCancel(int pointerId) {
    m_Queue.emplace_back(UpEvent{pointerId, {}, true});
}
void InputSystem::Scroll(Vector2 position, Vector2 delta) {
    m_Queue.emplace_back(ScrollEvent{position, delta});
}
void InputSystem::TextInput(std::string text) {
    m_Queue.emplace_back(TextEvent{std::move(text)});
}
void InputSystem::Composition(std::string text) {
    m_Queue.emplace_back(CompositionEvent{std::move(text)});
}
void InputSystem::KeyPress(KeyEvent key) {
    m_Queue.emplace_back(key);
}

void InputSystem::SecondaryClick(Vector2 position) {
    m_Queue.emplace_back(SecondaryClickEvent{position});
}

void InputSystem::Dispatch() {
    // The delta sums the moves of one frame. After a move handled in frame 7, the dispatch in
    // frame 8 clears it before new moves are added.
    if (m_LastMoveFrame != m_Runtime.FrameCount()) {
        m_LastPixelDelta = {};
    }
    DropDeadFocus();
    // Events queued by handlers (a handler feeding input) wait for the next frame.
    std::deque<Event> events;
    // Swapping also keeps the loop valid, since handlers append to m_Queue and not to the deque
    // being iterated.
    events.swap(m_Queue);
    for (const Event& event : events) {
        std::visit([this](const auto& e) { Handle(e); }, event);
        DropDeadFocus();
    }
    // Runs after the events, so a release or a move past the threshold in this same dispatch still
    // prevents the long press.
    CheckLongPresses();
}

// Only the top hit counts. If it is not interactable the result is null, with no search below it,
// but hitObject still names it.
ScreenObject* InputSystem::TopmostInteractable(Vector2 position, ObjectId* hitObject) {
    const auto hits = HitTest::RaycastAll(m_Runtime, position);
    if (hits.empty()) {
        *hitObject = kNoObject;
        return nullptr;
    }
    *hitObject = hits.front().object->Id();
    return hits.front().interactable ? hits.front().object : nullptr;
}

PointerEventData InputSystem::MakeData(const Pointer& pointer) const {
    PointerEventData data = pointer.data;
    // Each handler starts with an unused event, whatever the stored record says.
    data.used = false;
    data.screenWidthRate = ScreenWidthRate();
    return data;
}

void InputSystem::Handle(const DownEvent& event) {
    if (m_Pointers.contains(event.id)) {
        // A down without an up (a lost event): finish the old press quietly first.
        Handle(UpEvent{event.id, event.position, true});
    }
    Pointer pointer;
    pointer.data.pointerId = event.id;
    pointer.data.position = pointer.data.pressPosition = event.position;
    pointer.data.pressTime = m_Runtime.Time();
    ScreenObject* hit = TopmostInteractable(event.position, &pointer.data.hitObject);
    // Each interface is searched for separately, so the targets can differ: a button inside a
    // draggable list can be the click target while the list is the drag target.
    pointer.downTarget = HandlerId<IPointerDownHandler>(hit);
    pointer.upTarget = HandlerId<IPointerUpHandler>(hit);
    pointer.clickTarget = HandlerId<IPointerClickHandler>(hit);
    pointer.dragTarget = HandlerId<IDragHandler>(hit);
    pointer.longPressTarget = HandlerId<ILongPressHandler>(hit);
    if (auto* longPress = LiveHandler<ILongPressHandler>(pointer.longPressTarget)) {
        const double time = longPress->LongPressTime();
        // A negative time from the handler selects the system's setting. Zero is accepted and lets
        // the long press fire at the end of this same dispatch.
        pointer.longPressTime = time >= 0.0 ? time : m_LongPressTime;
    } else {
        pointer.longPressTime = m_LongPressTime;
    }
    // The press is offered from the hit object upwards, and the first node to accept it ends the
    // search.
    for (ScreenObject* node = hit; node != nullptr && !node->IsDestroyed(); node = node->Parent()) {
        auto* capture = dynamic_cast<IPressCaptureHandler*>(node);
        if (capture == nullptr || !capture->OnCapturePress(MakeData(pointer))) {
            continue;
        }
        // The drag target is left out of this reset: it moves to the capturing node only if that
        // node handles drags, and otherwise stays as found.
        pointer.downTarget = pointer.upTarget = pointer.clickTarget = pointer.longPressTarget = kNoObject;
        if (dynamic_cast<IDragHandler*>(node) != nullptr) {
            pointer.dragTarget = node->Id();
        }
        break;
    }
    pointer.data.pressTarget = pointer.downTarget;
    m_LastPosition = event.position;

    // A press outside the focused field ends its edit.
    if (ScreenObject* focused = Focused()) {
        bool inside = false;
        // A press on a descendant of the focused object also counts as inside. With no
        // interactable hit the loop does not run and the focus is cleared.
        for (ScreenObject* node = hit; node != nullptr; node = node->Parent()) {
            inside = inside || node == focused;
        }
        if (!inside) {
            // This comes before the down handler is called, so that handler can take the focus
            // without losing it again here.
            SetFocus(nullptr);
        }
    }

    // Stored before the handler runs, so IsPointerDown is already true inside OnPointerDown.
    Pointer& stored = m_Pointers[event.id] = pointer;
    if (auto* down = LiveHandler<IPointerDownHandler>(stored.downTarget)) {
        down->OnPointerDown(MakeData(stored));
    }
}

void InputSystem::Handle(const MoveEvent& event) {
    // Recorded even when no button or finger is down, so hovering updates LastPosition too.
    m_LastPosition = event.position;
    auto it = m_Pointers.find(event.id);
    if (it == m_Pointers.end()) {
        return;
    }
    Pointer& pointer = it->second;
    const Vector2 delta = event.position - pointer.data.position;
    pointer.data.delta = delta;
    pointer.data.pixelDelta = delta * m_PixelsPerUnit;
    pointer.data.position = event.position;
    m_LastPixelDelta = m_LastPixelDelta + pointer.data.pixelDelta;
    m_LastMoveFrame = m_Runtime.FrameCount();

    // Straight distance from the press point in screen pixels, not the length of the path. At 2
    // pixels per unit, a move of (3, 4) units is (6, 8) pixels, length 10, which reaches the
    // default threshold.
    const Vector2 fromPress = (event.position - pointer.data.pressPosition) * m_PixelsPerUnit;
    if (!pointer.movedPastThreshold && std::hypot(fromPress.x, fromPress.y) >= m_DragThreshold) {
        // The flag is never reset during a press, so moving back to the start does not allow a
        // long press again.
        pointer.movedPastThreshold = true;
    }
    IDragHandler* drag = LiveHandler<IDragHandler>(pointer.dragTarget);
    if (drag != nullptr && !pointer.data.dragging && pointer.movedPastThreshold) {
        pointer.data.dragging = true;
        // Only a drag that begins rules out the click. Without a live drag handler, a press that
        // moved can still click if it is released over its click target.
        pointer.eligibleForClick = false;
        drag->OnBeginDrag(MakeData(pointer));
        // The handler may have gone in its begin; look it up again.
        drag = LiveHandler<IDragHandler>(pointer.dragTarget);
    }
    if (drag != nullptr && pointer.data.dragging) {
        // The move that begins a drag is also delivered as its first OnDrag, with the same delta.
        drag->OnDrag(MakeData(pointer));
    }
}

void InputSystem::Handle(const UpEvent& event) {
    auto it = m_Pointers.find(event.id);
    if (it == m_Pointers.end()) {
        return;
    }
    // The record is copied and erased first, so IsPointerDown is false in the handlers below. They
    // run in the order up, click, end of drag.
    Pointer pointer = it->second;
    m_Pointers.erase(it);
    if (!event.cancelled) {
        pointer.data.delta = event.position - pointer.data.position;
        pointer.data.pixelDelta = pointer.data.delta * m_PixelsPerUnit;
        pointer.data.position = event.position;
        m_LastPosition = event.position;
    } else {
        pointer.data.delta = pointer.data.pixelDelta = {};
    }

    if (auto* up = LiveHandler<IPointerUpHandler>(pointer.upTarget)) {
        up->OnPointerUp(MakeData(pointer));
    }
    if (!event.cancelled && pointer.eligibleForClick && !pointer.longPressFired) {
        ObjectId hitObject = kNoObject;
        // Tested again after OnPointerUp, so the click sees any change that handler made to the
        // screen.
        ScreenObject* hit = TopmostInteractable(event.position, &hitObject);
        const ObjectId clickNow = HandlerId<IPointerClickHandler>(hit);
        // The click needs the same handler at press and release. The kNoObject check matters for a
        // captured press, whose empty target would otherwise equal an empty result here.
        if (clickNow != kNoObject && clickNow == pointer.clickTarget) {
            if (auto* click = LiveHandler<IPointerClickHandler>(clickNow)) {
                click->OnPointerClick(MakeData(pointer));
            }
        }
    }
    // Cancelled pointers reach this too, so a drag that began gets its end as long as its handler
    // lives.
    if (pointer.data.dragging) {
        if (auto* drag = LiveHandler<IDragHandler>(pointer.dragTarget)) {
            drag->OnEndDrag(MakeData(pointer));
        }
    }
}

void InputSystem::CheckLongPresses() {
    const double now = m_Runtime.Time();
    for (auto& [id, pointer] : m_Pointers) {
        if (pointer.longPressFired || pointer.movedPastThreshold || pointer.longPressTarget == kNoObject) {
            continue;
        }
        // A small tolerance absorbs the rounding of frame times that add up to the long-press time.
        if (now - pointer.data.pressTime + 1e-9 >= pointer.longPressTime) {
            // Set even if the target has since gone, so the release after a long hold does not
            // click.
            pointer.longPressFired = true;
            if (auto* handler = LiveHandler<ILongPressHandler>(pointer.longPressTarget)) {
                const PointerEventData data = MakeData(pointer);
                handler->OnLongPress(data);
            }
            // The handler may have changed the pointer table (it cannot: input is queued), but it may
            // have destroyed objects; targets are looked up by id, so nothing dangles.
        }
    }
}

// Needs no pointer to be down and leaves the pointer table alone.
void InputSystem::Handle(const ScrollEvent& event) {
    ObjectId hitObject = kNoObject;
    ScreenObject* hit = TopmostInteractable(event.position, &hitObject);
    if (auto* handler = HitTest::FindHandler<IScrollHandler>(hit)) {
        PointerEventData data;
        data.position = data.pressPosition = event.position;
        data.hitObject = hitObject;
        data.screenWidthRate = ScreenWidthRate();
        handler->OnScroll(data, event.delta);
    }
}

void InputSystem::Handle(const SecondaryClickEvent& event) {
    ObjectId hitObject = kNoObject;
    ScreenObject* hit = TopmostInteractable(event.position, &hitObject);
    // The handler's own LongPressTime is not asked, since there is no waiting.
    if (auto* handler = HitTest::FindHandler<ILongPressHandler>(hit)) {
        PointerEventData data;
        data.position = data.pressPosition = event.position;
        data.pressTime = m_Runtime.Time();
        data.hitObject = hitObject;
        data.screenWidthRate = ScreenWidthRate();
        handler->OnLongPress(data);
    }
}

// Runs at once instead of through the queue, and searches only the topmost hit and its ancestors.
// With nothing there, or a top hit that takes no interaction, it returns false.
bool InputSystem::ExecuteClick(Vector2 position) {
    ObjectId hitObject = kNoObject;
    ScreenObject* hit = TopmostInteractable(position, &hitObject);
    auto* handler = HitTest::FindHandler<IPointerClickHandler>(hit);
    if (handler == nullptr) {
        return false;
    }
    PointerEventData data;
    data.position = data.pressPosition = position;
    data.hitObject = hitObject;
    data.pressTime = m_Runtime.Time();
    data.screenWidthRate = ScreenWidthRate();
    handler->OnPointerClick(data);
    return true;
}

// ---- focus ----

ScreenObject* InputSystem::Focused() const {
    return Live(m_Focused);
}

ITextInputReceiver* InputSystem::FocusedReceiver() const {
    ScreenObject* focused = Focused();
    // A receiver hidden by an event handler gets nothing, even before DropDeadFocus has cleared
    // it.
    if (focused == nullptr || !focused->ActiveInHierarchy()) {
        return nullptr;
    }
    return dynamic_cast<ITextInputReceiver*>(focused);
}

void InputSystem::SetFocus(ScreenObject* object) {
    auto* receiver = dynamic_cast<ITextInputReceiver*>(object);
    // An object that cannot receive text, or is destroyed, is refused and the current focus stays
    // as it is.
    if (object != nullptr && (receiver == nullptr || object->IsDestroyed())) {
        return;
    }
    if (IdOf(object) == m_Focused && (object != nullptr) == m_KeyboardShown) {
        return;
    }
    ITextInputReceiver* previous = dynamic_cast<ITextInputReceiver*>(Focused());
    // Changed before anyone is notified, so Focused() already gives the new object inside
    // OnFocusChanged(false).
    m_Focused = IdOf(object);
    if (previous != nullptr && previous != receiver) {
        previous->OnFocusChanged(false);
    }
    // Moving from one receiver to another restarts text input at the new caret without a
    // StopTextInput between, so the keyboard is not told to close.
    if (receiver != nullptr) {
        m_KeyboardShown = true;
        if (m_Host != nullptr) {
            m_Host->StartTextInput(receiver->CaretRect());
        }
        if (previous != receiver) {
            receiver->OnFocusChanged(true);
        }
    } else if (m_KeyboardShown) {
        m_KeyboardShown = false;
        if (m_Host != nullptr) {
            m_Host->StopTextInput();
        }
    }
}

void InputSystem::DropDeadFocus() {
    if (m_Focused == kNoObject) {
        return;
    }
    ScreenObject* focused = Live(m_Focused);
    // Being inactive anywhere up the hierarchy counts as dead. A hidden receiver is told that it
    // lost the focus; a destroyed one gets no call.
    if (focused == nullptr || !focused->ActiveInHierarchy()) {
        // The receiver is gone or hidden: nothing may type into it any more.
        if (focused != nullptr) {
            if (auto* receiver = dynamic_cast<ITextInputReceiver*>(focused)) {
                receiver->OnFocusChanged(false);
            }
        }
        m_Focused = kNoObject;
        if (m_KeyboardShown) {
            m_KeyboardShown = false;
            if (m_Host != nullptr) {
                m_Host->StopTextInput();
            }
        }
    }
}

void InputSystem::UpdateCaretRect() {
    if (ITextInputReceiver* receiver = FocusedReceiver(); receiver != nullptr && m_Host != nullptr) {
        // The same call both starts input and moves the caret, so a host must accept repeated
        // starts.
        m_Host->StartTextInput(receiver->CaretRect());
    }
}

void InputSystem::Handle(const TextEvent& event) {
    if (ITextInputReceiver* receiver = FocusedReceiver()) {
        receiver->OnTextInput(event.text);
    }
}

void InputSystem::Handle(const CompositionEvent& event) {
    if (ITextInputReceiver* receiver = FocusedReceiver()) {
        receiver->OnComposition(event.text);
    }
}

void InputSystem::Handle(const KeyEvent& event) {
    if (ITextInputReceiver* receiver = FocusedReceiver(); receiver != nullptr && !IsScreenKey(event)) {
        // Escape too: the field first ends its composition or its edit, as a phone's back gesture first
        // hides the keyboard.
        receiver->OnKey(event);
        // The receiver's key stops here whether or not it had a use for it; OnKey returns nothing
        // to tell.
        return;
    }
    // The whole list is built before any handler runs, as ids, because a handler may change the
    // trees that were walked.
    std::vector<ObjectId> handlers;
    for (ScreenObject* root : HitTest::RootsOf(m_Runtime)) {
        CollectKeyHandlers(*root, handlers);
    }
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
        // An earlier handler may have destroyed or hidden a later one.
        ScreenObject* object = Live(*it);
        auto* handler = dynamic_cast<IKeyHandler*>(object);
        // Hiding is checked again here, but interactability was only tested when the list was
        // built.
        if (handler != nullptr && object->ActiveInHierarchy() && handler->OnKeyDown(event)) {
            return;
        }
    }
}

} // namespace Talvorn::Engine
