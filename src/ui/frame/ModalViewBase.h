#pragma once

#include "color/SystemColors.h"
#include "engine/Ref.h"
#include "engine/ScreenObjectBase.h"
#include "engine/input/IKeyHandler.h"
#include "engine/tween/TweenHandle.h"
#include "ui/frame/ModalViewBaseParam.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Talvorn::Engine {
class Image;
}

namespace Talvorn::Ui {

class BottomBarButton;
class CapturedBackground;

// The base of modal panels: a sheet that slides up from the bottom of the screen over a blurred,
// darkened copy of what it covers, with a bottom bar button that usually closes it. A panel lays
// itself out (typically hanging from its parent's bottom edge) and builds its content, with a child
// named "BottomBarParent" where the button goes, then calls ShowCommonUI. Hide slides it away and
// destroys it; its background copy fades out after it and then runs the given action.
//
// The topmost open panel takes the keys (nothing behind a modal panel reacts to them); Escape,
// Alt+Left and the back button act like its bottom bar button while it shows one. A panel on its way
// out takes none, so the next back key goes to the panel below.
class ModalViewBase : public Engine::ScreenObjectBase, public Engine::IKeyHandler {
public:
    static constexpr const char* kBottomBarParentName = "BottomBarParent";

    ModalViewBase();

    const ModalViewBaseParam& Param() const { return *m_Param; }
    // Before ShowCommonUI; the shared default otherwise.
    void SetParam(std::shared_ptr<const ModalViewBaseParam> param);

    // Puts the background copy directly behind the panel (same parent), the bottom bar button into
    // "BottomBarParent", and slides the panel in. Once; later calls do nothing.
    void ShowCommonUI();
    // Slides the panel away and destroys it; the background copy fades out and then runs onEnd (with
    // no copy, onEnd runs once the panel is gone). Once: later calls do nothing.
    void Hide(std::function<void()> onEnd = {});
    bool IsHiding() const { return m_Hiding; }

    // Sets the bottom bar button's title (nullopt: left as it is).
    void SetBottomBarButtonTitle(std::optional<std::string_view> title);
    void SetVisibleBottomBarButton(bool visible);

    // The live background copy and bottom bar button; null before ShowCommonUI and once gone.
    CapturedBackground* GetCapturedBackground() const;
    BottomBarButton* GetBottomBarButton() const;

    bool OnKeyDown(const Engine::KeyEvent& key) override;

protected:
    // A tap on the bottom bar button (and the back keys).
    virtual void OnClickBottomBarButton() {}
    // The text key of the bottom bar button's title; nullopt leaves the title to the panel.
    virtual std::optional<std::string> GetBottomBarButtonTitleLocalizedKey() const { return std::nullopt; }
    // The system colour the bottom bar button is drawn in.
    virtual Marrowgate::Data::ColorName GetBottomBarButtonTitleColor() const {
        return Marrowgate::Data::ColorName::PINK;
    }

    void OnDestroy() override;

    // The panel's white sheet, filling the panel, with rounded corners and the soft shadow along its
    // top edge (named "Sheet"; the panel's content goes into it). The shadow is an image of its own
    // just around the top edge: a shadow the size of the whole sheet would be painted afresh in every
    // frame of the slide, a small one is kept as pixels.
    Engine::Image& AddSheet();

private:
    // How far below its place the panel starts and ends: its top edge just under the parent's bottom
    // (its shadow too).
    float SlideDistance() const;
    void Slide(float to, std::function<void()> onComplete);
    void FinishHide();

    std::shared_ptr<const ModalViewBaseParam> m_Param;
    Engine::Ref<CapturedBackground> m_CapturedBackground;
    Engine::Ref<Engine::ScreenObject> m_BottomBarParent;
    Engine::Ref<BottomBarButton> m_BottomBarButton;
    Engine::TweenHandle m_Slide;
    std::function<void()> m_OnEnd; // kept only when there is no background copy to run it
    bool m_Shown = false;
    bool m_Hiding = false;
};

} // namespace Talvorn::Ui
