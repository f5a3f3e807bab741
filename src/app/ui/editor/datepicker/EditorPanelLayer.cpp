/*
 * Picks the parent for the editor's panels and keeps the canvas's overlay above them. Parent
 * prefers the main canvas and falls back to the active scene's last root.
 */
#include "app/ui/editor/datepicker/EditorPanelLayer.h"

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "frame/FadeScreen.h"
#include "frame/MainCanvas.h"

#include <stdexcept>

namespace Marrowgate::EventEditor {

Talvorn::Engine::ScreenObject& EditorPanelLayer::Parent() {
    Talvorn::Engine::Runtime* runtime = Talvorn::Engine::Runtime::Current();
    if (runtime == nullptr) {
        throw std::logic_error("EditorPanelLayer: no runtime to show a panel in");
    }
    if (auto* canvas = runtime->FindObjectOfType<Talvorn::Frame::MainCanvas>()) {
        return *canvas;
    }
    const auto roots = runtime->ActiveScene().GetRootObjects();
    if (roots.empty()) {
        throw std::logic_error("EditorPanelLayer: the active scene has no screen to show a panel on");
    }
    return *roots.back();
}

void EditorPanelLayer::PlaceUnderOverlay(Talvorn::Engine::ScreenObject& panel) {
    auto* canvas = dynamic_cast<Talvorn::Frame::MainCanvas*>(panel.Parent());
    if (canvas == nullptr) {
        return;
    }
    if (Talvorn::Frame::FadeScreen* overlay = canvas->m_FadeScreen.Get();
        overlay != nullptr && overlay->Parent() == canvas) {
        // Taking the overlay's index moves the overlay up by one: a panel added at 4 over an
        // overlay at 3 ends at 3, the overlay at 4. The index only counts among children of the
        // same parent.
        panel.SetSiblingIndex(overlay->SiblingIndex());
    }
}

} // namespace Marrowgate::EventEditor
