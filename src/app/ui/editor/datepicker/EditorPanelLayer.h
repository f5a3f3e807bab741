#pragma once

namespace Talvorn::Engine {
class ScreenObject;
}

namespace Marrowgate::EventEditor {

// Where the editor's modal panels go: on top of the current screen, over its navigation header too.
// In the app that is the main canvas; elsewhere (a test's screen, the gallery) the last root of the
// active scene. The dialog layer stays above them, so a refusal shows over the panel that asked.
class EditorPanelLayer {
public:
    // Throws std::logic_error when there is no runtime or no screen to show a panel on.
    static Talvorn::Engine::ScreenObject& Parent();
};

} // namespace Marrowgate::EventEditor
