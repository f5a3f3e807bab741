#include "frame/dialog/DrawnDialogWrapper.h"

#include "base/Log.h"
#include "boot/PersistentRoot.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "frame/dialog/Dialog.h"

#include <utility>

namespace Marrowgate::Dialog {

namespace Engine = Talvorn::Engine;

namespace {

// What the service slot holds: it forwards to the wrapper on screen while that lives. The slot may
// hold it longer than the screen object (a caller keeping Current()), so it holds only a weak handle.
class DrawnDialogService final : public DialogWrapper {
public:
    explicit DrawnDialogService(Engine::Ref<DrawnDialogWrapper> target) : m_Target(std::move(target)) {}

    void ShowDialogCore(DataPattern pattern) override {
        if (DrawnDialogWrapper* target = m_Target.Get()) {
            target->ShowDialogCore(std::move(pattern));
            return;
        }
        Talvorn::Base::Log::Error("[DialogManager] Root canvas is not found.");
    }

private:
    Engine::Ref<DrawnDialogWrapper> m_Target;
};

} // namespace

DrawnDialogWrapper& DrawnDialogWrapper::AddDialogLayer(Engine::Scene& scene) {
    auto& layer = scene.AddRoot<Marrowgate::Boot::PersistentRoot>(kLayerName);
    layer.m_RootKey = kLayerName;
    layer.Layout().Stretch();
    Dialog::RegisterTemplate(scene.GetRuntime());
    return layer.AddChild<DrawnDialogWrapper>("DialogWrapper");
}

Dialog* DrawnDialogWrapper::LastDialog() const {
    return m_LastDialog.Get();
}

void DrawnDialogWrapper::Awake() {
    ScreenObjectBase::Awake();
    // A second dialog layer (the boot scene loaded again) goes at once and must not take the slot from
    // the layer that stays.
    if (IsDestroyed()) {
        return;
    }
    m_Service = std::make_shared<DrawnDialogService>(Engine::Ref<DrawnDialogWrapper>::From(this));
    DialogWrapper::SetCurrent(m_Service);
}

void DrawnDialogWrapper::OnDestroy() {
    // Only our own service goes: a newer presenter (or a test's) may have taken the slot since.
    if (m_Service != nullptr && DialogWrapper::Current() == m_Service) {
        DialogWrapper::SetCurrent(nullptr);
    }
    m_Service.reset();
    ScreenObjectBase::OnDestroy();
}

Engine::ScreenObject* DrawnDialogWrapper::FindRootCanvas() {
    if (Engine::ScreenObject* kept = m_RootCanvas.Get()) {
        return kept;
    }
    // The topmost root above the wrapper; a wrapper that is a root itself (or not in a tree) has none.
    if (IsDestroyed() || !IsAttached() || Parent() == nullptr) {
        return nullptr;
    }
    Engine::ScreenObject* root = &Root();
    m_RootCanvas = Engine::Ref<Engine::ScreenObject>::From(root);
    return root;
}

void DrawnDialogWrapper::ShowDialogCore(DataPattern pattern) {
    Engine::ScreenObject* root = FindRootCanvas();
    if (root == nullptr) {
        Talvorn::Base::Log::Error("[DialogManager] Root canvas is not found.");
        return;
    }
    Dialog* dialog = Dialog::CreateInstance(pattern.buttonNum, pattern.title, root);
    if (dialog == nullptr) {
        Talvorn::Base::Log::Error("[DialogManager] Create dialog failed.");
        return;
    }
    dialog->SetMessage(pattern.message);
    dialog->SetPositiveButton(pattern.okTitle, std::move(pattern.okAction), pattern.okDesctructive);
    dialog->SetNegativeButton(pattern.cancelTitle, std::move(pattern.cancelAction));
    dialog->SetNeutralButton(pattern.ok2Title, std::move(pattern.ok2Action));
    dialog->Show();
    m_LastDialog = Engine::Ref<Dialog>::From(dialog);
}

} // namespace Marrowgate::Dialog
