#include "frame/FadeScreen.h"

#include "ui/controls/ForceRaycaster.h"

namespace Talvorn::Frame {

FadeScreen::FadeScreen() {
    SetShown(false);
}

void FadeScreen::Awake() {
    CanvasGroup::Awake();
    if (FindChild("Blocker") == nullptr) {
        auto& blocker = AddChild<Ui::ForceRaycaster>("Blocker");
        blocker.Layout().Stretch();
        blocker.SetAsFirstSibling();
    }
}

void FadeScreen::SetShown(bool shown) {
    SetAlpha(shown ? 1.0f : 0.0f);
    SetInteractable(shown);
    SetBlocksRaycasts(shown);
}

bool FadeScreen::OnKeyDown(const Engine::KeyEvent& key) {
    static_cast<void>(key);
    // Only asked while shown: a hidden overlay takes no interaction, so keys pass it by.
    return true;
}

} // namespace Talvorn::Frame
