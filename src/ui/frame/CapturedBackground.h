#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/render/VisualNode.h"

#include <cairo.h>
#include <cstdint>
#include <functional>
#include <vector>

namespace Talvorn::Engine {
class Animator;
}

namespace Talvorn::Ui {

// The blurred, darkened copy of the screen behind a modal panel. It fills its parent, lies directly
// behind the panel and takes the taps meant for what it covers. After Capture it takes the picture
// once, in the frame it first draws in: what is drawn before it (the screen behind the panel, just
// drawn by that frame or still on the target from the last one), shrunk by Theme::BackdropDownscale,
// blurred and darkened there (a blur at a fraction of the cost), and stretched back to the screen's
// pixels (smoothly: after the blur the small picture has no detail that stretching could show as
// blocks). It keeps a sharp copy of those pixels too.
//
// A copy over the whole canvas tells the renderer that it covers it (nothing behind is drawn): while
// opaque, and while it fades as long as the screen behind stays as its sharp copy shows it, since it
// then mixes the sharp and the blurred pictures itself. When the screen behind changes during the fade
// it is drawn again, and the copy fades over it. Each frame writes the stretched picture straight into
// the frame's pixels, only where the frame is redrawn.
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

    bool CoversCanvasOpaquely(const Engine::CoverQuery& query) override;
    void Draw(Engine::DrawContext& context) override;
    // Taps on the copy stop here: the screen behind a modal panel is out of reach.
    void OnPointerClick(const Engine::PointerEventData& event) override { static_cast<void>(event); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Animator& GetAnimator();

    // Where the copy lies in device pixels.
    struct PixelRect {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        bool operator==(const PixelRect&) const = default;
    };
    PixelRect DeviceRect(float pixelsPerUnit) const;
    static bool Drawable(const PixelRect& rect);

    // The picture of the device pixels of `rect` of the frame being drawn; false when none could be
    // made.
    bool TakePicture(Engine::DrawContext& context, const PixelRect& rect);
    // Writes the copy into the frame's own pixels, where the frame is clipped to; false when the
    // target cannot be written to directly (then cairo paints it).
    bool WriteIntoTarget(Engine::DrawContext& context, const PixelRect& rect);
    // The stretched picture as a surface, for a target that cannot be written directly. Made when
    // needed, again only when the copy is drawn at another size.
    cairo_surface_t* DevicePicture(int width, int height);
    // Hands a screen-sized surface to the runtime's spare (freed without a runtime).
    void Release(cairo_surface_t*& surface);

    bool m_CapturePending = false;
    cairo_surface_t* m_Picture = nullptr;
    cairo_surface_t* m_DevicePicture = nullptr;
    std::vector<std::uint32_t> m_Rows; // the picture's rows stretched to m_RowsWidth
    int m_RowsWidth = 0;
    cairo_surface_t* m_Sharp = nullptr; // the screen behind at m_SharpRect, as captured
    PixelRect m_SharpRect{};
    bool m_SharpValid = false;              // the screen behind still looks like it
    std::uint64_t m_AskedFrame = 0;         // the frame CoversCanvasOpaquely was last asked for
    Engine::Animator* m_Animator = nullptr; // child, owned by the tree
    std::function<void()> m_OnEnd;
    float m_Opacity = 1.0f;
    bool m_Hiding = false;
    bool m_HideDone = false;
};

} // namespace Talvorn::Ui
