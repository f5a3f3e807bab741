/*
 * Runs a runtime without a display by ticking it in fixed steps of kFrameTime. Input calls hand an
 * event to the runtime's InputSystem and then tick one frame, so the event has been through a
 * frame before the next call adds another. Gestures are built from the pointer primitives. The
 * host is also the input system's text input host from construction to destruction.
 */
#include "engine/host/HeadlessHost.h"

#include "engine/render/VisualHitPolicy.h"

#include <algorithm>
#include <cmath>

namespace Talvorn::Engine {

HeadlessHost::HeadlessHost(Runtime& runtime, int pixelWidth, int pixelHeight)
    : m_Runtime(runtime), m_Renderer(runtime, pixelWidth, pixelHeight),
      m_Layout(runtime.Subsystem<LayoutSystem>()), m_Input(runtime.Subsystem<InputSystem>()) {
    VisualHitPolicy::Install();
    m_Layout.SetCanvasSize(m_Renderer.CanvasSize());
    m_Runtime.SetTargetFrameRate(60);
    m_Runtime.SetVirtualDeltaTime(kFrameTime);
    m_Input.SetPixelsPerUnit(m_Renderer.PixelsPerUnit());
    m_Input.SetTextInputHost(this);
}

HeadlessHost::~HeadlessHost() {
    // The input system is the runtime's and holds a pointer to this host, so the pointer is
    // cleared before the host goes away.
    m_Input.SetTextInputHost(nullptr);
}

void HeadlessHost::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        m_Runtime.Tick(kFrameTime);
    }
}

void HeadlessHost::Wait(double seconds) {
    // The end test below forgives 1e-9 s, because summed steps of 1/60 can land a hair short of
    // the end and would cost an extra frame.
    const double end = m_Runtime.Time() + seconds;
    do {
        m_Runtime.Tick(kFrameTime);
    } while (m_Runtime.Time() + 1e-9 < end);
}

void HeadlessHost::Down(Vector2 point, int pointerId) {
    m_Input.PointerDown(pointerId, point);
    Frames(1);
}

void HeadlessHost::Move(Vector2 point, int pointerId) {
    m_Input.PointerMove(pointerId, point);
    Frames(1);
}

void HeadlessHost::Up(Vector2 point, int pointerId) {
    m_Input.PointerUp(pointerId, point);
    Frames(1);
}

void HeadlessHost::Tap(Vector2 point) {
    Down(point);
    Up(point);
}

void HeadlessHost::LongPress(Vector2 point) {
    Down(point);
    Wait(m_Input.LongPressTime());
    Up(point);
}

void HeadlessHost::Drag(Vector2 from, Vector2 to, double seconds) {
    Down(from);
    // Rounded, not cut off: 0.3 s is 18 steps even if the division gives 17.99. Zero seconds still
    // makes one move.
    const int steps = std::max(1, static_cast<int>(std::lround(seconds / kFrameTime)));
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Move(from + (to - from) * t);
    }
    Up(to);
}

void HeadlessHost::Type(std::string_view text) {
    m_Input.TextInput(std::string(text));
    Frames(1);
}

void HeadlessHost::Compose(std::string_view text) {
    m_Input.Composition(std::string(text));
    Frames(1);
}

bool HeadlessHost::Key(std::string_view name) {
    const auto key = KeyEvent::Parse(name);
    if (!key) {
        return false;
    }
    m_Input.KeyPress(*key);
    Frames(1);
    return true;
}

void HeadlessHost::Pause() {
    m_Runtime.SetPaused(true);
    Frames(1);
}

void HeadlessHost::Resume() {
    m_Runtime.SetPaused(false);
    Frames(1);
}

bool HeadlessHost::Shot(const std::string& path) const {
    return Capture().WritePng(path);
}

void HeadlessHost::StartTextInput(const ScreenRect& caret) {
    m_TextInputActive = true;
    m_CaretRect = caret;
}

void HeadlessHost::StopTextInput() {
    m_TextInputActive = false;
}

} // namespace Talvorn::Engine
