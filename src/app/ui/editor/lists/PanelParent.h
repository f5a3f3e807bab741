#pragma once

namespace Talvorn::Engine {
class ScreenObject;
}

namespace Marrowgate::EventEditor {

// Where a modal panel opened by a static Show goes: over everything of the current screen, so that it
// lies on top of whatever opened it (the event editor, another panel).
class PanelParent {
public:
    // The safe area of the live main canvas; without one (a screen of its own in the gallery or a
    // test), the newest root of the active scene. Null when there is no runtime or no screen.
    static Talvorn::Engine::ScreenObject* Find();
};

} // namespace Marrowgate::EventEditor
