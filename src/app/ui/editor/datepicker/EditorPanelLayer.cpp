#include "app/ui/editor/datepicker/EditorPanelLayer.h"

#include "engine/Runtime.h"
#include "engine/Scene.h"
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

} // namespace Marrowgate::EventEditor
