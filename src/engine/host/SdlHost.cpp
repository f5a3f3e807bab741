/*
 * Opens an SDL window and drives the runtime from it, one RunFrame at a time: pending events are
 * handled first, then the runtime ticks, the drawn picture is copied into a streaming texture, and
 * that texture is presented. HandleEvent turns window points into canvas units through ToCanvas
 * before the input system sees a position, while StartTextInput converts the other way. Resize
 * keeps the renderer, texture, canvas size and stored window size in step. m_UploadedFrame links
 * drawing to uploading, so an unchanged picture is shown again without a copy. The constructor and
 * destructor start and quit SDL itself.
 */
#include "engine/host/SdlHost.h"

#include "base/Log.h"
#include "engine/render/VisualHitPolicy.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fmt/format.h>
#include <optional>
#include <stdexcept>
#include <thread>

namespace Talvorn::Engine {

namespace {

// Returns nullopt for a key the input system has no use for, and HandleEvent then drops it.
std::optional<KeyEvent> MapKey(const SDL_KeyboardEvent& key) {
    KeyEvent event;
    event.shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    // Ctrl and the GUI key (Command on a Mac) count as the same modifier, so shortcuts work with
    // either.
    event.ctrl = (key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    event.alt = (key.keysym.mod & KMOD_ALT) != 0;
    const SDL_Keycode sym = key.keysym.sym;
    if (sym >= SDLK_0 && sym <= SDLK_9) {
        // Relies on Key::Digit0 to Digit9 being consecutive, as SDL's codes are: SDLK_7 is SDLK_0
        // + 7, which gives Digit0 + 7.
        event.key = static_cast<Key>(static_cast<int>(Key::Digit0) + (sym - SDLK_0));
        return event;
    }
    // SDL orders the keypad 1 to 9 and then 0, so this range starts from Digit1 (SDLK_KP_3 gives
    // Digit1 + 2) and keypad 0 needs its own case below.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
        event.key = static_cast<Key>(static_cast<int>(Key::Digit1) + (sym - SDLK_KP_1));
        return event;
    }
    switch (sym) {
    case SDLK_KP_0:
        event.key = Key::Digit0;
        break;
    case SDLK_PERIOD:
    case SDLK_KP_PERIOD:
        event.key = Key::Period;
        break;
    case SDLK_COMMA:
    case SDLK_KP_COMMA:
        event.key = Key::Comma;
        break;
    case SDLK_PAGEUP:
        event.key = Key::PageUp;
        break;
    case SDLK_PAGEDOWN:
        event.key = Key::PageDown;
        break;
    case SDLK_SPACE:
        event.key = Key::Space;
        break;
    case SDLK_AC_BACK:
        event.key = Key::Back;
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        event.key = Key::Return;
        break;
    case SDLK_BACKSPACE:
        event.key = Key::Backspace;
        break;
    case SDLK_DELETE:
        event.key = Key::Delete;
        break;
    case SDLK_LEFT:
        event.key = Key::Left;
        break;
    case SDLK_RIGHT:
        event.key = Key::Right;
        break;
    case SDLK_UP:
        event.key = Key::Up;
        break;
    case SDLK_DOWN:
        event.key = Key::Down;
        break;
    case SDLK_HOME:
        event.key = Key::Home;
        break;
    case SDLK_END:
        event.key = Key::End;
        break;
    case SDLK_TAB:
        event.key = Key::Tab;
        break;
    case SDLK_ESCAPE:
        event.key = Key::Escape;
        break;
    case SDLK_a:
        event.key = Key::A;
        break;
    case SDLK_c:
        event.key = Key::C;
        break;
    case SDLK_v:
        event.key = Key::V;
        break;
    case SDLK_x:
        event.key = Key::X;
        break;
    default:
        return std::nullopt;
    }
    // Only these four letters are mapped, and they pass only with ctrl set. A letter added to the
    // switch must be added here too, or it would arrive both as a key and as text.
    const bool letter =
        event.key == Key::A || event.key == Key::C || event.key == Key::V || event.key == Key::X;
    if (letter && !event.ctrl) {
        return std::nullopt; // typed letters arrive as text input
    }
    return event;
}

} // namespace

// Looks only at the environment, where an empty variable counts as unset. A true result does not
// promise that a window opens, so the constructor can still throw.
bool SdlHost::DisplayAvailable() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0');
}

// The destructor does not run when a constructor throws, so each failure path below releases what
// was already created before throwing.
SdlHost::SdlHost(Runtime& runtime, const Options& options)
    : m_Runtime(runtime), m_Options(options), m_Layout(runtime.Subsystem<LayoutSystem>()),
      m_Input(runtime.Subsystem<InputSystem>()) {
    // Hints are set before SDL_Init so that the video system already starts with them.
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); // touches arrive once, as touches
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(fmt::format("cannot start the video system: {}", SDL_GetError()));
    }
    m_Window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (m_Window == nullptr) {
        // Copied before the cleanup, since later SDL calls may change or clear the error text.
        const std::string error = SDL_GetError();
        SDL_Quit();
        throw std::runtime_error(fmt::format("cannot open the window: {}", error));
    }
    SDL_SetWindowMinimumSize(m_Window, 200, 300);
    Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    m_SdlRenderer = SDL_CreateRenderer(m_Window, -1, flags);
    if (m_SdlRenderer == nullptr) {
        // The fallback asks for no vsync; RunFrame then paces itself unless the renderer reports
        // vsync anyway.
        m_SdlRenderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (m_SdlRenderer == nullptr) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(m_Window);
        SDL_Quit();
        throw std::runtime_error(fmt::format("cannot draw into the window: {}", error));
    }
    SDL_RendererInfo info;
    // Vsync is a request the driver may refuse, so the flag is read back from the renderer rather
    // than taken from the options.
    m_VsyncActive =
        SDL_GetRendererInfo(m_SdlRenderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    VisualHitPolicy::Install();
    m_Runtime.SetTargetFrameRate(60);
    m_Input.SetTextInputHost(this);
    // SDL can begin with text input on. It is turned off here so that text events come only after
    // StartTextInput.
    SDL_StopTextInput();
    Resize();
}

// The runtime's input system outlives this object, so its pointer to the host is cleared first.
// The texture belongs to the SDL renderer and must go before it, and the window follows the
// renderer.
SdlHost::~SdlHost() {
    m_Input.SetTextInputHost(nullptr);
    m_Renderer.reset();
    if (m_Texture != nullptr) {
        SDL_DestroyTexture(m_Texture);
    }
    SDL_DestroyRenderer(m_SdlRenderer);
    SDL_DestroyWindow(m_Window);
    SDL_Quit();
}

// The constructor calls this once to create the renderer and texture; the pixel size starts at
// zero, so that first call gets past the unchanged-size check.
void SdlHost::Resize() {
    int pixelWidth = 0;
    int pixelHeight = 0;
    SDL_GetRendererOutputSize(m_SdlRenderer, &pixelWidth, &pixelHeight);
    // Refreshed before the early return, because ToCanvas needs the window size in points even
    // when the pixel size is unchanged. At double density, 450 x 975 points are 900 x 1950 pixels.
    SDL_GetWindowSize(m_Window, &m_WindowWidth, &m_WindowHeight);
    if (pixelWidth <= 0 || pixelHeight <= 0 || (pixelWidth == m_PixelWidth && pixelHeight == m_PixelHeight)) {
        return;
    }
    m_PixelWidth = pixelWidth;
    m_PixelHeight = pixelHeight;
    // The drawing follows the real pixels (HiDPI): a new picture at the new size.
    m_Renderer.reset();
    m_Renderer = std::make_unique<Renderer>(m_Runtime, pixelWidth, pixelHeight);
    m_Layout.SetCanvasSize(m_Renderer->CanvasSize());
    m_Input.SetPixelsPerUnit(m_Renderer->PixelsPerUnit());
    if (m_Texture != nullptr) {
        SDL_DestroyTexture(m_Texture);
    }
    m_Texture = SDL_CreateTexture(m_SdlRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  pixelWidth, pixelHeight);
    // The largest value stands for "nothing uploaded", so the next Upload fills the new texture
    // whatever the frame count is.
    m_UploadedFrame = ~std::uint64_t{0};
}

// Both axes use the scale of the width, so shapes keep their proportions and a taller window shows
// more canvas. In a window 450 points wide, x = 225 becomes half of kReferenceWidth.
Vector2 SdlHost::ToCanvas(float windowX, float windowY) const {
    const float unitsPerPoint =
        m_WindowWidth > 0 ? Renderer::kReferenceWidth / static_cast<float>(m_WindowWidth) : 1.0f;
    return {windowX * unitsPerPoint, windowY * unitsPerPoint};
}

void SdlHost::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        // A screen with unsaved changes may ask first.
        m_Runtime.RequestClose();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            m_Minimized = true;
            m_Runtime.SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            // Expose and show events also come without a minimise before them. The check keeps
            // them from resuming an app that was paused for another reason.
            if (m_Minimized) {
                m_Minimized = false;
                m_Runtime.SetPaused(false);
            }
            if (m_Renderer) {
                m_Renderer->Invalidate();
            }
            // Together with Invalidate this forces a fresh copy into the texture after the window
            // was covered or hidden.
            m_UploadedFrame = ~std::uint64_t{0};
            break;
        // One user resize can send both events; the second finds the same pixel size and changes
        // nothing.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            Resize();
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // The mouse's back button is the navigation back button.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_X1) {
            m_Input.KeyPress(KeyEvent{Key::Back});
        }
        // The right button is the desktop's long press.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_RIGHT) {
            m_Input.SecondaryClick(
                ToCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        }
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            m_MouseDown = true;
            // Capture keeps motion and the release coming when a drag leaves the window, so the
            // PointerDown gets its PointerUp.
            SDL_CaptureMouse(SDL_TRUE);
            m_Input.PointerDown(
                0, ToCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        }
        break;
    case SDL_MOUSEMOTION:
        // Movement without the left button held is not passed on; there is no hover.
        if (event.motion.which != SDL_TOUCH_MOUSEID && m_MouseDown) {
            m_Input.PointerMove(
                0, ToCanvas(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
            m_MouseDown) {
            m_MouseDown = false;
            SDL_CaptureMouse(SDL_FALSE);
            m_Input.PointerUp(
                0, ToCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        }
        break;
    case SDL_MOUSEWHEEL: {
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        // Wheel up shows what is above: the content moves down.
        m_Input.Scroll(ToCanvas(static_cast<float>(x), static_cast<float>(y)),
                       {-event.wheel.preciseX, -event.wheel.preciseY});
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Pointer 0 is the mouse, so fingers start at 1: finger 0 becomes pointer 1.
        const int id = static_cast<int>(event.tfinger.fingerId % 1000) + 1;
        // SDL gives finger positions as fractions of the window, so they are first scaled to
        // points: 0.5 in a width of 450 is 225.
        const Vector2 point = ToCanvas(event.tfinger.x * static_cast<float>(m_WindowWidth),
                                       event.tfinger.y * static_cast<float>(m_WindowHeight));
        if (event.type == SDL_FINGERDOWN) {
            m_Input.PointerDown(id, point);
        } else if (event.type == SDL_FINGERMOTION) {
            m_Input.PointerMove(id, point);
        } else {
            m_Input.PointerUp(id, point);
        }
        break;
    }
    case SDL_KEYDOWN:
        // Key repeats are not filtered, so holding Backspace sends repeated presses.
        if (auto key = MapKey(event.key)) {
            m_Input.KeyPress(*key);
        }
        break;
    case SDL_TEXTINPUT:
        m_Input.TextInput(event.text.text);
        break;
    case SDL_TEXTEDITING:
        m_Input.Composition(event.edit.text);
        break;
    default:
        break;
    }
}

// Copies the renderer's picture into the texture, but only when FramesDrawn has moved on since the
// last upload.
void SdlHost::Upload() {
    if (!m_Renderer || m_Texture == nullptr || m_UploadedFrame == m_Renderer->FramesDrawn()) {
        return;
    }
    cairo_surface_t* surface = m_Renderer->Surface();
    // Cairo requires a flush before its pixels are read directly, so that pending drawing is in
    // memory.
    cairo_surface_flush(surface);
    // Cairo's ARGB32 is SDL's ARGB8888: one copy into the streaming texture.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(m_Texture, nullptr, &pixels, &pitch) == 0) {
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* source = cairo_image_surface_get_data(surface);
        auto* target = static_cast<unsigned char*>(pixels);
        // Rows are copied one by one because the texture's pitch and the surface's stride may be
        // padded differently. A row of 900 pixels is 3600 bytes.
        const std::size_t row = static_cast<std::size_t>(m_PixelWidth) * 4;
        for (int y = 0; y < m_PixelHeight; ++y) {
            std::memcpy(target + static_cast<std::ptrdiff_t>(y) * pitch,
                        source + static_cast<std::ptrdiff_t>(y) * stride, row);
        }
        SDL_UnlockTexture(m_Texture);
    }
    m_UploadedFrame = m_Renderer->FramesDrawn();
}

bool SdlHost::RunFrame() {
    SDL_Event event;
    if (m_Minimized) {
        // Nothing to show: sleep until something happens instead of spinning.
        if (SDL_WaitEventTimeout(&event, 100) != 0) {
            HandleEvent(event);
        }
    }
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(event);
    }
    if (m_Runtime.IsQuitting()) {
        return false;
    }
    // Checked again because the events just handled may have minimised or restored the window.
    if (m_Minimized) {
        return true;
    }
    const auto started = std::chrono::steady_clock::now();
    m_Runtime.Tick();
    Upload();
    // The back buffer's content is undefined after a present, so each frame is drawn whole, even
    // when the texture has not changed.
    SDL_RenderClear(m_SdlRenderer);
    SDL_RenderCopy(m_SdlRenderer, m_Texture, nullptr, nullptr);
    SDL_RenderPresent(m_SdlRenderer);
    ++m_FramesPresented;
    if (!m_VsyncActive) {
        // No vsync: hold the target frame rate by sleeping out the rest of the frame.
        const auto budget = std::chrono::duration<double>(1.0 / std::max(1, m_Runtime.TargetFrameRate()));
        // At 60 frames per second the budget is about 16.7 ms, so a frame that took 5 ms sleeps
        // about 11.7 ms. A late frame does not sleep, and the max above avoids dividing by zero.
        const auto spent = std::chrono::steady_clock::now() - started;
        if (spent < budget) {
            std::this_thread::sleep_for(budget - spent);
        }
    }
    // The tick itself may have quit the runtime, and this ends the loop without another frame.
    return !m_Runtime.IsQuitting();
}

void SdlHost::Run() {
    while (RunFrame()) {
    }
}

// Places the input method's window at the caret. Calling it again while text input is active only
// moves the rectangle, without restarting input. Truncation could make a thin caret 0 points wide,
// so both sides are at least 1.
void SdlHost::StartTextInput(const ScreenRect& caret) {
    const float pointsPerUnit = static_cast<float>(m_WindowWidth) / Renderer::kReferenceWidth;
    SDL_Rect rect{static_cast<int>(caret.x * pointsPerUnit), static_cast<int>(caret.y * pointsPerUnit),
                  std::max(1, static_cast<int>(caret.width * pointsPerUnit)),
                  std::max(1, static_cast<int>(caret.height * pointsPerUnit))};
    SDL_SetTextInputRect(&rect);
    if (SDL_IsTextInputActive() == SDL_FALSE) {
        SDL_StartTextInput();
    }
}

void SdlHost::StopTextInput() {
    SDL_StopTextInput();
}

std::string SdlHost::ClipboardText() {
    char* text = SDL_GetClipboardText();
    std::string result = text != nullptr ? text : "";
    // SDL allocated the text, so it must be released with SDL_free, after it has been copied.
    SDL_free(text);
    return result;
}

void SdlHost::SetClipboardText(std::string_view text) {
    // A string_view need not end in a null character, which SDL's C interface requires.
    const std::string copy(text);
    if (SDL_SetClipboardText(copy.c_str()) != 0) {
        Base::Log::Warning(fmt::format("Clipboard not set: {}", SDL_GetError()));
    }
}

} // namespace Talvorn::Engine
