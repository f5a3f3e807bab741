#include "ui/frame/CapturedBackground.h"

#include "engine/Runtime.h"
#include "engine/tween/Animator.h"
#include "engine/tween/Easing.h"
#include "ui/Theme.h"
#include "ui/frame/BackdropCache.h"
#include "ui/frame/BackdropCapture.h"
#include "ui/frame/BoxBlur.h"
#include "ui/frame/PictureScale.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <utility>

namespace Talvorn::Ui {

namespace {

std::shared_ptr<const Engine::AnimatorController> BackdropController() {
    static const auto controller = [] {
        auto states = std::make_shared<Engine::AnimatorController>();
        const Motion motion = Theme::BackdropFade;
        states->AddState(CapturedBackground::kHideState,
                         Engine::AnimatorState{motion.seconds, false, "Base",
                                               [motion](Engine::ScreenObject& target, float t) {
                                                   static_cast<CapturedBackground&>(target).SetOpacity(
                                                       1.0f - Engine::Easing::Evaluate(motion.ease, t));
                                               }});
        return states;
    }();
    return controller;
}

std::span<std::uint32_t> PixelsOf(cairo_surface_t* surface) {
    const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface) / 4);
    return {reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface)),
            stride * static_cast<std::size_t>(cairo_image_surface_get_height(surface))};
}

int StrideOf(cairo_surface_t* surface) {
    return cairo_image_surface_get_stride(surface) / 4;
}

} // namespace

CapturedBackground::CapturedBackground() {
    Layout().Stretch();
}

CapturedBackground::~CapturedBackground() {
    if (m_Picture != nullptr) {
        cairo_surface_destroy(m_Picture);
    }
    if (m_DevicePicture != nullptr) {
        cairo_surface_destroy(m_DevicePicture);
    }
}

void CapturedBackground::Awake() {
    Layout().Stretch();
}

void CapturedBackground::OnDestroy() {
    ReleaseDevicePicture();
    Engine::VisualNode::OnDestroy();
}

Engine::Animator& CapturedBackground::GetAnimator() {
    if (m_Animator == nullptr) {
        m_Animator = &AddChild<Engine::Animator>("Animator");
        m_Animator->SetController(BackdropController());
        m_Animator->SetTarget(this);
    }
    return *m_Animator;
}

int CapturedBackground::PictureWidth() const {
    return m_Picture != nullptr ? cairo_image_surface_get_width(m_Picture) : 0;
}

int CapturedBackground::PictureHeight() const {
    return m_Picture != nullptr ? cairo_image_surface_get_height(m_Picture) : 0;
}

void CapturedBackground::ReleaseDevicePicture() {
    if (m_DevicePicture == nullptr) {
        return;
    }
    if (IsAttached()) {
        GetRuntime().Subsystem<BackdropCache>().GiveBack(m_DevicePicture);
    } else {
        cairo_surface_destroy(m_DevicePicture);
    }
    m_DevicePicture = nullptr;
}

void CapturedBackground::Capture(Engine::ScreenObject& panel) {
    // What lies behind the panel is what lies behind this copy, directly behind it.
    static_cast<void>(panel);
    m_CapturePending = true;
    MarkChanged();
}

bool CapturedBackground::TakePicture(Engine::DrawContext& context, int left, int top, int width, int height) {
    if (!IsAttached()) {
        return false;
    }
    BackdropCache& cache = GetRuntime().Subsystem<BackdropCache>();
    ReleaseDevicePicture();
    cairo_surface_t* full = cache.Take(width, height);
    if (full == nullptr) {
        return false;
    }
    // The screen as it is behind the copy, at the screen's resolution. In the frame in which the copy
    // first draws, the renderer has just drawn everything that lies before it: those pixels are the
    // picture, and nothing needs drawing twice. Inside a group (or on a target that cannot be read)
    // the nodes behind are drawn again instead.
    cairo_t* cairo = context.cairo;
    cairo_surface_t* target = cairo_get_group_target(cairo);
    const bool readable = target == cairo_get_target(cairo) &&
                          cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE &&
                          (cairo_image_surface_get_format(target) == CAIRO_FORMAT_ARGB32 ||
                           cairo_image_surface_get_format(target) == CAIRO_FORMAT_RGB24) &&
                          left >= 0 && top >= 0 && left + width <= cairo_image_surface_get_width(target) &&
                          top + height <= cairo_image_surface_get_height(target);
    std::span<const std::uint32_t> screen;
    int screenStride = 0;
    if (readable) {
        cairo_surface_flush(target);
        screenStride = StrideOf(target);
        screen = std::span<const std::uint32_t>(PixelsOf(target))
                     .subspan(static_cast<std::size_t>(top) * static_cast<std::size_t>(screenStride) +
                              static_cast<std::size_t>(left));
    } else {
        BackdropCapture::Draw(*this, full, context.pixelsPerUnit, left, top, Theme::Background);
        screen = PixelsOf(full);
        screenStride = StrideOf(full);
    }

    // ...shrunk, blurred and darkened...
    const int factor = Theme::BackdropDownscale;
    const int smallWidth = (width + factor - 1) / factor;
    const int smallHeight = (height + factor - 1) / factor;
    cairo_surface_t* small = cairo_image_surface_create(CAIRO_FORMAT_RGB24, smallWidth, smallHeight);
    if (cairo_surface_status(small) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(small);
        cache.GiveBack(full);
        return false;
    }
    cairo_surface_flush(small);
    PictureScale::Shrink(screen, width, height, screenStride, factor, PixelsOf(small), StrideOf(small));
    BoxBlur::Apply(PixelsOf(small), smallWidth, smallHeight, StrideOf(small), Theme::BackdropBlurRadius,
                   Theme::BackdropBlurPasses);
    BoxBlur::Darken(PixelsOf(small), smallWidth, smallHeight, StrideOf(small), Theme::BackdropDim);
    cairo_surface_mark_dirty(small);

    // ...and stretched back to the screen's pixels.
    PictureScale::Stretch(PixelsOf(small), smallWidth, smallHeight, StrideOf(small), PixelsOf(full), width,
                          height, StrideOf(full));
    cairo_surface_mark_dirty(full);

    if (m_Picture != nullptr) {
        cairo_surface_destroy(m_Picture);
    }
    m_Picture = small;
    m_DevicePicture = full;
    return true;
}

cairo_surface_t* CapturedBackground::DevicePicture(int width, int height) {
    if (m_DevicePicture != nullptr && cairo_image_surface_get_width(m_DevicePicture) == width &&
        cairo_image_surface_get_height(m_DevicePicture) == height) {
        return m_DevicePicture;
    }
    ReleaseDevicePicture();
    cairo_surface_t* surface = IsAttached() ? GetRuntime().Subsystem<BackdropCache>().Take(width, height)
                                            : cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (surface == nullptr || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        if (surface != nullptr) {
            cairo_surface_destroy(surface);
        }
        return nullptr;
    }
    cairo_surface_flush(surface);
    PictureScale::Stretch(PixelsOf(m_Picture), PictureWidth(), PictureHeight(), StrideOf(m_Picture),
                          PixelsOf(surface), width, height, StrideOf(surface));
    cairo_surface_mark_dirty(surface);
    m_DevicePicture = surface;
    return m_DevicePicture;
}

void CapturedBackground::SetOpacity(float opacity) {
    opacity = std::clamp(opacity, 0.0f, 1.0f);
    if (opacity != m_Opacity) {
        m_Opacity = opacity;
        MarkChanged();
    }
}

void CapturedBackground::Hide(std::function<void()> onEnd) {
    if (m_Hiding) {
        return;
    }
    m_Hiding = true;
    m_OnEnd = std::move(onEnd);
    if (!IsAttached() || IsDestroyed() ||
        !GetAnimator().PlayFromStart(kHideState, [this](const std::string&) { OnCompleteHide(); })) {
        OnCompleteHide();
    }
}

void CapturedBackground::OnCompleteHide() {
    if (m_HideDone) {
        return;
    }
    m_HideDone = true;
    // Taken out first: the action may open another panel, or destroy what holds this one.
    std::function<void()> onEnd = std::move(m_OnEnd);
    m_OnEnd = nullptr;
    Destroy(this);
    if (onEnd) {
        onEnd();
    }
}

void CapturedBackground::Draw(Engine::DrawContext& context) {
    const Engine::ScreenRect& rect = Layout().screenRect;
    if (rect.IsEmpty() || m_Opacity <= 0.0f) {
        return;
    }
    cairo_t* cairo = context.cairo;
    const float ppu = context.pixelsPerUnit;
    const double left = std::round(rect.x * ppu);
    const double top = std::round(rect.y * ppu);
    const int width = static_cast<int>(std::lround(rect.Right() * ppu - left));
    const int height = static_cast<int>(std::lround(rect.Bottom() * ppu - top));
    constexpr int kMaxDevicePixels = 4096 * 4096;
    if (m_CapturePending && width > 0 && height > 0 && width * height <= kMaxDevicePixels) {
        m_CapturePending = false;
        TakePicture(context, static_cast<int>(left), static_cast<int>(top), width, height);
    }
    if (m_Picture == nullptr) {
        return;
    }
    cairo_surface_t* device = width > 0 && height > 0 && width * height <= kMaxDevicePixels
                                  ? DevicePicture(width, height)
                                  : nullptr;
    cairo_save(cairo);
    if (device != nullptr) {
        cairo_identity_matrix(cairo); // device pixels: the copy lands on whole pixels
        cairo_rectangle(cairo, left, top, width, height);
        cairo_clip(cairo);
        cairo_set_source_surface(cairo, device, left, top);
    } else {
        // Beyond any phone screen: stretched in every frame instead.
        cairo_rectangle(cairo, rect.x, rect.y, rect.width, rect.height);
        cairo_clip(cairo);
        cairo_translate(cairo, rect.x, rect.y);
        cairo_scale(cairo, rect.width / PictureWidth(), rect.height / PictureHeight());
        cairo_set_source_surface(cairo, m_Picture, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cairo), CAIRO_FILTER_BILINEAR);
        cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_PAD);
    }
    if (m_Opacity >= 1.0f) {
        cairo_paint(cairo);
    } else {
        cairo_paint_with_alpha(cairo, m_Opacity);
    }
    cairo_restore(cairo);
}

} // namespace Talvorn::Ui
