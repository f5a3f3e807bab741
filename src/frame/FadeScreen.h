#pragma once

#include "engine/input/IKeyHandler.h"
#include "engine/render/CanvasGroup.h"

namespace Talvorn::Frame {

// The busy overlay of the main screen: a full-screen group that, while shown, stops every touch and
// every key from reaching the screen below it (work is running that the user must not disturb).
// Hidden, it is transparent and lets everything through.
class FadeScreen : public Engine::CanvasGroup, public Engine::IKeyHandler {
public:
    FadeScreen();

    void SetShown(bool shown);
    bool IsShown() const { return Interactable(); }

    bool OnKeyDown(const Engine::KeyEvent& key) override;

protected:
    void Awake() override;
};

} // namespace Talvorn::Frame
