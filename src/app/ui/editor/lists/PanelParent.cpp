/*
 * Picks the screen object that modal panels are attached to, trying the main canvas first and the
 * active scene second.
 */
#include "app/ui/editor/lists/PanelParent.h"

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ScreenObject.h"
#include "frame/MainCanvas.h"
#include "ui/frame/SafeAreaSupporter.h"

namespace Marrowgate::EventEditor {

Talvorn::Engine::ScreenObject* PanelParent::Find() {
    if (Talvorn::Ui::SafeAreaSupporter* safeArea = Talvorn::Frame::MainCanvas::safeArea()) {
        return safeArea;
    }
    Talvorn::Engine::Runtime* runtime = Talvorn::Engine::Runtime::Current();
    if (runtime == nullptr) {
        return nullptr;
    }
    const auto& roots = runtime->ActiveScene().Roots();
    // Searched from the back so the last root wins; destroyed roots still in the list are passed
    // over.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        if (!(*it)->IsDestroyed()) {
            return it->get();
        }
    }
    return nullptr;
}

} // namespace Marrowgate::EventEditor
