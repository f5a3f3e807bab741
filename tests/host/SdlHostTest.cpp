// The window host on a virtual X display of its own (Xvfb, started here; skipped when it is not
// installed): window size and pixel density, input from mouse, touch and keyboard mapped to the
// canvas, text input with composition, pause on minimise, quit on close, and no upload without change.

#include "engine/host/SdlHost.h"

#include "HostTestSupport.h"
#include "engine/input/IKeyHandler.h"
#include "engine/render/Image.h"
#include "engine/render/InputField.h"
#include "support/VirtualDisplay.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The leak checker's switch, present only in sanitizer builds.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace Talvorn::Engine::Testing {
namespace {

using ::Talvorn::Testing::VirtualDisplay;

class SdlHostTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_Display = std::make_unique<VirtualDisplay>();
        if (!s_Display->Name()) {
            return;
        }
        setenv("DISPLAY", s_Display->Name()->c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        // No GPU driver to load: the software renderer draws the same picture.
        setenv("SDL_RENDER_DRIVER", "software", 1);
    }
    static void TearDownTestSuite() {
        s_Display.reset();
        unsetenv("DISPLAY");
    }
    static bool HaveDisplay() { return s_Display && s_Display->Name(); }
    void SetUp() override {
        if (!HaveDisplay()) {
            GTEST_SKIP() << "Xvfb is not installed: no virtual display for the window";
        }
        // SDL loads the X libraries and D-Bus at run time and unloads them when it stops, so what they keep
        // for the life of the process cannot even be named for a suppression. The leak checks of the
        // toolkit itself are the headless tests'.
        if (__lsan_disable != nullptr) {
            __lsan_disable();
        }
        root = &runtime.AddRoot<ScreenObject>("Root");
        root->Layout().Stretch();
        host.emplace(runtime, SdlHost::Options{});
        Frames(2);
    }
    void TearDown() override {
        host.reset();
        if (HaveDisplay() && __lsan_enable != nullptr) {
            __lsan_enable();
        }
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(host->RunFrame());
        }
    }
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    static void Mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        Push(event);
    }
    static void Finger(Uint32 type, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = 3;
        event.tfinger.x = x;
        event.tfinger.y = y;
        Push(event);
    }
    static void Window(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        Push(event);
    }
    static void Key(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        Push(event);
    }
    static void Text(Uint32 type, const char* text) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_TEXTINPUT) {
            SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
        } else {
            SDL_strlcpy(event.edit.text, text, sizeof(event.edit.text));
        }
        Push(event);
    }

    static inline std::unique_ptr<VirtualDisplay> s_Display;
    Runtime runtime{ClockMode::Real};
    ScreenObject* root = nullptr;
    std::optional<SdlHost> host;
    std::vector<std::string> journal;
};

TEST_F(SdlHostTest, APortraitWindowDrawnAtItsPixelsOnAReferenceWideCanvas) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(host->Window(), &width, &height);
    EXPECT_EQ(width, 450);
    EXPECT_EQ(height, 975);
    EXPECT_EQ(host->GetRenderer().PixelWidth(), 450);
    EXPECT_FLOAT_EQ(host->GetRenderer().CanvasSize().x, 1080.0f);
    EXPECT_FLOAT_EQ(host->GetRenderer().CanvasSize().y, 2340.0f);
    EXPECT_TRUE(SDL_GetWindowFlags(host->Window()) & SDL_WINDOW_RESIZABLE);

    // A wider, shorter window: the canvas stays 1080 wide and gets shorter.
    SDL_SetWindowSize(host->Window(), 600, 900);
    for (int i = 0; i < 30 && host->GetRenderer().PixelWidth() != 600; ++i) {
        Frames(1);
    }
    EXPECT_EQ(host->GetRenderer().PixelWidth(), 600);
    EXPECT_FLOAT_EQ(host->GetRenderer().CanvasSize().y, 900.0f * 1080.0f / 600.0f);
}

TEST_F(SdlHostTest, TheWindowShowsTheDrawnPicture) {
    Build(*root).Add<Image>("Red", {0, 0, 540, 1170}).SetColor(Color::Hex(0xE0393E));
    Build(*root).Add<Image>("Blue", {540, 1170, 540, 1170}).SetColor(Color::Hex(0x2563EB));
    Frames(2);
    // What the window shows, read back from it: red top left, blue bottom right, white between.
    auto pixel = [&](int x, int y) {
        Uint32 value = 0;
        const SDL_Rect at{x, y, 1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(host->WindowRenderer(), &at, SDL_PIXELFORMAT_ARGB8888, &value, 4), 0)
            << SDL_GetError();
        return value & 0xFFFFFFu;
    };
    EXPECT_EQ(pixel(100, 100), 0xE0393Eu);
    EXPECT_EQ(pixel(400, 900), 0x2563EBu);
    EXPECT_EQ(pixel(400, 100), 0xFFFFFFu);
}

TEST_F(SdlHostTest, MouseAndTouchReachTheNodeUnderThemInCanvasUnits) {
    auto& probe = Build(*root).Add<Probe>("Button", {540, 1080, 300, 200});
    probe.journal = &journal;
    Frames(1);
    // 450 points wide: a point is 2.4 units. (600, 1150) in units is (250, 479) in points.
    Mouse(SDL_MOUSEBUTTONDOWN, 250, 479);
    Mouse(SDL_MOUSEBUTTONUP, 250, 479);
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Button:down", "Button:up", "Button:click"}));

    journal.clear();
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100); // beside it
    Mouse(SDL_MOUSEBUTTONUP, 100, 100);
    Frames(1);
    EXPECT_TRUE(journal.empty());

    // A finger at normalised window coordinates.
    Finger(SDL_FINGERDOWN, 600.0f / 1080.0f, 1150.0f / 2340.0f);
    Finger(SDL_FINGERUP, 600.0f / 1080.0f, 1150.0f / 2340.0f);
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Button:down", "Button:up", "Button:click"}));
}

TEST_F(SdlHostTest, AFocusedFieldTakesKeysTextAndComposition) {
    auto& field = Build(*root).Add<InputField>("Field", {40, 40, 1000, 140});
    Frames(1);
    Mouse(SDL_MOUSEBUTTONDOWN, 200, 45);
    Mouse(SDL_MOUSEBUTTONUP, 200, 45);
    Frames(1);
    ASSERT_TRUE(field.IsFocused());
    EXPECT_TRUE(SDL_IsTextInputActive());

    Text(SDL_TEXTINPUT, "Late ");
    Text(SDL_TEXTEDITING, "しふ");
    Frames(1);
    EXPECT_EQ(field.Model().DisplayText(), "Late しふ");
    Text(SDL_TEXTINPUT, "シフト");
    Key(SDLK_BACKSPACE);
    Frames(1);
    EXPECT_EQ(field.Text(), "Late シフ");
    Key(SDLK_RETURN);
    Frames(1);
    EXPECT_FALSE(field.IsFocused());
    EXPECT_FALSE(SDL_IsTextInputActive());
}

// A number keypad on screen is typed from either key block: the number block's digits, point, comma
// and Enter arrive as the same keys as the main block's.
TEST_F(SdlHostTest, TheNumberBlockTypesTheSameKeysAsTheMainBlock) {
    struct KeyJournal : ScreenObject, IKeyHandler {
        std::vector<Engine::Key> keys;
        bool OnKeyDown(const KeyEvent& key) override {
            keys.push_back(key.key);
            return true;
        }
    };
    auto& journalNode = root->AddChild<KeyJournal>("Keys");
    Frames(1);
    for (const SDL_Keycode key : {SDLK_KP_1, SDLK_KP_9, SDLK_KP_0, SDLK_KP_PERIOD, SDLK_KP_COMMA,
                                  SDLK_KP_ENTER, SDLK_7, SDLK_PERIOD, SDLK_COMMA, SDLK_RETURN}) {
        Key(key);
    }
    Frames(1);
    EXPECT_EQ(journalNode.keys,
              (std::vector<Engine::Key>{Engine::Key::Digit1, Engine::Key::Digit9, Engine::Key::Digit0,
                                        Engine::Key::Period, Engine::Key::Comma, Engine::Key::Return,
                                        Engine::Key::Digit7, Engine::Key::Period, Engine::Key::Comma,
                                        Engine::Key::Return}));
}

TEST_F(SdlHostTest, MinimisingPausesAndStopsDrawingClosingQuits) {
    struct PauseProbe : ScreenObject {
        std::vector<bool>* seen = nullptr;
        void OnApplicationPause(bool paused) override { seen->push_back(paused); }
    };
    std::vector<bool> pauses;
    root->AddChild<PauseProbe>("Pause").seen = &pauses;
    auto& box = Build(*root).Add<Image>("Box", {0, 0, 100, 100});
    Frames(2);

    Window(SDL_WINDOWEVENT_MINIMIZED);
    Frames(1);
    EXPECT_TRUE(runtime.IsPaused());
    const auto presented = host->FramesPresented();
    box.SetColor(Color::Hex(0xE0393E));
    Frames(2);
    EXPECT_EQ(host->FramesPresented(), presented); // nothing is shown while minimised

    Window(SDL_WINDOWEVENT_RESTORED);
    Frames(1);
    EXPECT_FALSE(runtime.IsPaused());
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_GT(host->FramesPresented(), presented);

    // Frames without change draw nothing new.
    Frames(1);
    const auto drawn = host->GetRenderer().FramesDrawn();
    Frames(3);
    EXPECT_EQ(host->GetRenderer().FramesDrawn(), drawn);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(host->RunFrame());
    EXPECT_TRUE(runtime.IsQuitting());
}

} // namespace
} // namespace Talvorn::Engine::Testing
