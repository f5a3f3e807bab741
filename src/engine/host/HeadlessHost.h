#pragma once

#include "engine/Runtime.h"
#include "engine/Vector2.h"
#include "engine/input/ITextInputHost.h"
#include "engine/input/InputSystem.h"
#include "engine/layout/LayoutSystem.h"
#include "engine/render/CapturedImage.h"
#include "engine/render/Renderer.h"

#include <string>
#include <string_view>

namespace Talvorn::Engine {

// Drives a runtime with no display: a virtual clock (fixed frame time), layout and drawing into an
// off-screen picture, and input made by code or by a script (ScriptDriver) in reference units. The
// gestures advance the clock frame by frame, as a finger would take its time.
class HeadlessHost : public ITextInputHost {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 2340;
    static constexpr double kFrameTime = 1.0 / 60.0;

    // The runtime should run on the virtual clock; its frame time becomes kFrameTime.
    explicit HeadlessHost(Runtime& runtime, int pixelWidth = kDefaultWidth, int pixelHeight = kDefaultHeight);
    ~HeadlessHost() override;
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    Runtime& GetRuntime() { return m_Runtime; }
    InputSystem& Input() { return m_Input; }
    LayoutSystem& Layout() { return m_Layout; }
    Renderer& GetRenderer() { return m_Renderer; }
    Vector2 CanvasSize() const { return m_Renderer.CanvasSize(); }

    void Frames(int count);
    // Runs frames until at least `seconds` passed on the clock (at least one frame).
    void Wait(double seconds);

    // Down, one frame, up, one frame.
    void Tap(Vector2 point);
    // Down, held for the long-press time and a frame more, up.
    void LongPress(Vector2 point);
    // Down at `from`, moved in a straight line to `to` over `seconds` (a frame per step), up, one frame.
    void Drag(Vector2 from, Vector2 to, double seconds);
    // Pointer primitives, each followed by one frame.
    void Down(Vector2 point, int pointerId = 0);
    void Move(Vector2 point, int pointerId = 0);
    void Up(Vector2 point, int pointerId = 0);

    // Text committed to the focused field, the input method's composition, and keys; each one frame.
    void Type(std::string_view text);
    void Compose(std::string_view text);
    // A key name as KeyEvent::Parse reads it; false for an unknown name.
    bool Key(std::string_view name);

    void Pause();
    void Resume();

    // The current picture (after the last frame's drawing).
    CapturedImage Capture() const { return m_Renderer.Capture(); }
    bool Shot(const std::string& path) const;

    // ITextInputHost: a keyboard that is only a flag, and a clipboard in memory.
    void StartTextInput(const ScreenRect& caret) override;
    void StopTextInput() override;
    std::string ClipboardText() override { return m_Clipboard; }
    void SetClipboardText(std::string_view text) override { m_Clipboard = text; }
    bool TextInputActive() const { return m_TextInputActive; }
    const ScreenRect& LastCaretRect() const { return m_CaretRect; }

private:
    Runtime& m_Runtime;
    Renderer m_Renderer;
    LayoutSystem& m_Layout; // the runtime's
    InputSystem& m_Input;   // the runtime's
    std::string m_Clipboard;
    bool m_TextInputActive = false;
    ScreenRect m_CaretRect{};
};

} // namespace Talvorn::Engine
