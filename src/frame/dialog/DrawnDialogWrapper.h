#pragma once

#include "data/dialog/DialogWrapper.h"
#include "engine/Ref.h"
#include "engine/ScreenObjectBase.h"

#include <memory>

namespace Talvorn::Engine {
class Scene;
}

namespace Marrowgate::Dialog {

class Dialog;

// The dialog service on screen: each dialog asked for is built from the "Dialog" template as the
// topmost child of the screen root above this object, filled and shown. While it lives it is the
// process's dialog service (DialogWrapper::Current() forwards to it); when it goes, the headless
// service comes back.
class DrawnDialogWrapper : public Talvorn::Engine::ScreenObjectBase, public DialogWrapper {
public:
    // The name of the persistent root that holds the wrapper and its dialogs, drawn over every scene.
    static constexpr const char* kLayerName = "DialogLayer";

    // Adds the dialog layer to a scene (a persistent root over the whole screen, kept once however
    // often the scene loads) and registers the "Dialog" template.
    static DrawnDialogWrapper& AddDialogLayer(Talvorn::Engine::Scene& scene);

    void ShowDialogCore(DataPattern pattern) override;

    // The dialog ShowDialogCore made last (null when it made none, or it is gone).
    Dialog* LastDialog() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Talvorn::Engine::ScreenObject* FindRootCanvas();

    Talvorn::Engine::Ref<Talvorn::Engine::ScreenObject> m_RootCanvas;
    Talvorn::Engine::Ref<Dialog> m_LastDialog;
    std::shared_ptr<DialogWrapper> m_Service;
};

} // namespace Marrowgate::Dialog
