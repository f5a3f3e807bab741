#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/render/VisualNode.h"

#include <cairo.h>
#include <functional>

namespace Talvorn::Engine {
class Animator;
}

namespace Talvorn::Ui {

// The blurred, darkened copy of the screen behind a modal panel. It fills its parent, lies directly
// behind the panel and takes the taps meant for what it covers. After Capture it takes the picture
// once, in the frame it first draws in: what is drawn before it (the screen behind the panel, just
// drawn by that frame), shrunk by Theme::BackdropDownscale, blurred and darkened there (a blur at a
// fraction of the cost), and stretched back to the screen's pixels (smoothly: after the blur the small
// picture has no detail that stretching could show as blocks). Each frame then copies those pixels.
//
// It shows at once, under the panel sliding in. Its animator plays "Hide", a fade out; at its end
// OnCompleteHide runs the action given to Hide and destroys the copy.
class CapturedBackground : public Engine::VisualNode, public Engine::IPointerClickHandler {
public:
    static constexpr const char* kHideState = "Hide";

    CapturedBackground();
    ~CapturedBackground() override;
    CapturedBackground(const CapturedBackground&) = delete;
    CapturedBackground& operator=(const CapturedBackground&) = delete;

    // Takes the picture of what lies behind `panel` (the copy itself lies directly behind it) when it
    // next draws.
    void Capture(Engine::ScreenObject& panel);
    bool HasPicture() const { return m_Picture != nullptr; }
    int PictureWidth() const;
    int PictureHeight() const;

    // Fades out, then runs onEnd (when set) and destroys itself. Once: a second call does nothing.
    void Hide(std::function<void()> onEnd);
    bool IsHiding() const { return m_Hiding; }
    // The end of the "Hide" animation.
    void OnCompleteHide();

    float Opacity() const { return m_Opacity; }
    void SetOpacity(float opacity);

    void Draw(Engine::DrawContext& context) override;
    // Taps on the copy stop here: the screen behind a modal panel is out of reach.
    void OnPointerClick(const Engine::PointerEventData& event) override { static_cast<void>(event); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Animator& GetAnimator();

    // The picture of the device pixels [left, left + width) × [top, top + height) of the frame being
    // drawn; false when none could be made.
    bool TakePicture(Engine::DrawContext& context, int left, int top, int width, int height);
    // The picture stretched to the device pixels it is drawn at, so that a frame copies pixels
    // instead of interpolating them (the screen behind a sliding panel redraws every frame). Made with
    // the picture, again only when the copy is drawn at another size.
    cairo_surface_t* DevicePicture(int width, int height);
    // Hands the device picture to the runtime's spare (freed without a runtime).
    void ReleaseDevicePicture();

    bool m_CapturePending = false;
    cairo_surface_t* m_Picture = nullptr;
    cairo_surface_t* m_DevicePicture = nullptr;
    Engine::Animator* m_Animator = nullptr; // child, owned by the tree
    std::function<void()> m_OnEnd;
    float m_Opacity = 1.0f;
    bool m_Hiding = false;
    bool m_HideDone = false;
};

} // namespace Talvorn::Ui
