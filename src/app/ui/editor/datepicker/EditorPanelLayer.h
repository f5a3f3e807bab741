#pragma once

#include "engine/ScreenObject.h"

#include <string>
#include <utility>

namespace Marrowgate::EventEditor {

// Where the editor's modal panels go: on top of the current screen, over its navigation header too.
// In the app that is the main canvas, under its busy overlay; elsewhere (a test's screen, the gallery)
// the last root of the active scene. The dialog layer stays above them, so a refusal shows over the
// panel that asked.
class EditorPanelLayer {
public:
    // Throws std::logic_error when there is no runtime or no screen to show a panel on.
    static Talvorn::Engine::ScreenObject& Parent();

    // A new panel of type T in the place above.
    template <class T> static T& Add(std::string name) {
        Talvorn::Engine::ScreenObject& parent = Parent();
        T& panel = parent.template AddChild<T>(std::move(name));
        PlaceUnderOverlay(panel);
        return panel;
    }

private:
    // The busy overlay stays the topmost child of the main canvas.
    static void PlaceUnderOverlay(Talvorn::Engine::ScreenObject& panel);
};

} // namespace Marrowgate::EventEditor
