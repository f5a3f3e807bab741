#pragma once

#include "engine/Runtime.h"
#include "engine/input/ITextInputHost.h"
#include "engine/input/InputSystem.h"
#include "engine/layout/LayoutSystem.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace Talvorn::Engine {

// The desktop window: a portrait window (450 x 975 points by default, resizable) drawn at the
// display's real pixel density, the frame uploaded into a streaming texture only when it changed and
// shown with vsync. Mouse, touch, wheel, keys, text input with input-method composition, and the
// clipboard go to the runtime's input system. Minimising pauses the app (OnApplicationPause(true))
// and stops drawing until it is restored; closing the window quits.
class SdlHost : public ITextInputHost {
public:
    struct Options {
        std::string title = "Talvorn";
        int width = 450; // window points
        int height = 975;
        bool vsync = true;
    };

    // Throws std::runtime_error when no window can be opened (no display).
    SdlHost(Runtime& runtime, const Options& options);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Whether a display is there to open a window on (without opening one).
    static bool DisplayAvailable();

    // Runs frames until the runtime quits (the window closed or Quit() called).
    void Run();
    // One frame: events, Tick, upload and present. False once quitting.
    bool RunFrame();

    SDL_Window* Window() const { return m_Window; }
    SDL_Renderer* WindowRenderer() const { return m_SdlRenderer; }
    InputSystem& Input() { return m_Input; }
    LayoutSystem& Layout() { return m_Layout; }
    Renderer& GetRenderer() { return *m_Renderer; }
    // Frames presented and frames whose picture changed, for frame-rate reports.
    std::uint64_t FramesPresented() const { return m_FramesPresented; }

    void StartTextInput(const ScreenRect& caret) override;
    void StopTextInput() override;
    std::string ClipboardText() override;
    void SetClipboardText(std::string_view text) override;

private:
    void Resize();
    void HandleEvent(const SDL_Event& event);
    Vector2 ToCanvas(float windowX, float windowY) const;
    void Upload();

    Runtime& m_Runtime;
    Options m_Options;
    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_SdlRenderer = nullptr;
    SDL_Texture* m_Texture = nullptr;
    std::unique_ptr<Renderer> m_Renderer;
    LayoutSystem& m_Layout; // the runtime's
    InputSystem& m_Input;   // the runtime's
    int m_PixelWidth = 0;
    int m_PixelHeight = 0;
    int m_WindowWidth = 0;
    int m_WindowHeight = 0;
    std::uint64_t m_UploadedFrame = ~std::uint64_t{0};
    std::uint64_t m_FramesPresented = 0;
    bool m_Minimized = false;
    bool m_MouseDown = false;
    bool m_VsyncActive = false;
};

} // namespace Talvorn::Engine
