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
    for (cairo_surface_t* surface : {m_Picture, m_DevicePicture, m_Sharp}) {
        if (surface != nullptr) {
            cairo_surface_destroy(surface);
        }
    }
}

void CapturedBackground::Awake() {
    Layout().Stretch();
}

void CapturedBackground::OnDestroy() {
    Release(m_DevicePicture);
    Release(m_Sharp);
    m_SharpValid = false;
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

void CapturedBackground::Release(cairo_surface_t*& surface) {
    if (surface == nullptr) {
        return;
    }
    if (IsAttached()) {
        GetRuntime().Subsystem<BackdropCache>().GiveBack(surface);
    } else {
        cairo_surface_destroy(surface);
    }
    surface = nullptr;
}

void CapturedBackground::Capture(Engine::ScreenObject& panel) {
    // What lies behind the panel is what lies behind this copy, directly behind it.
    static_cast<void>(panel);
    m_CapturePending = true;
    MarkChanged();
}

CapturedBackground::PixelRect CapturedBackground::DeviceRect(float pixelsPerUnit) const {
    const Engine::ScreenRect& rect = Layout().screenRect;
    const double left = std::round(rect.x * pixelsPerUnit);
    const double top = std::round(rect.y * pixelsPerUnit);
    return {static_cast<int>(left), static_cast<int>(top),
            static_cast<int>(std::lround(rect.Right() * pixelsPerUnit - left)),
            static_cast<int>(std::lround(rect.Bottom() * pixelsPerUnit - top))};
}

bool CapturedBackground::Drawable(const PixelRect& rect) {
    constexpr int kMaxDevicePixels = 4096 * 4096;
    return rect.width > 0 && rect.height > 0 && rect.width <= kMaxDevicePixels / rect.height;
}

bool CapturedBackground::TakePicture(Engine::DrawContext& context, const PixelRect& rect) {
    if (!IsAttached()) {
        return false;
    }
    const int width = rect.width;
    const int height = rect.height;
    BackdropCache& cache = GetRuntime().Subsystem<BackdropCache>();
    Release(m_DevicePicture);
    m_SharpValid = false;
    if (m_Sharp == nullptr || cairo_image_surface_get_width(m_Sharp) != width ||
        cairo_image_surface_get_height(m_Sharp) != height) {
        Release(m_Sharp);
        m_Sharp = cache.Take(width, height);
    }
    if (m_Sharp == nullptr) {
        return false;
    }
    cairo_surface_flush(m_Sharp);
    // The screen as it is behind the copy, at the screen's resolution. In the frame in which the copy
    // first draws, the target holds everything that lies before it (just drawn, or left from the last
    // frame when the renderer skipped it): those pixels are the picture, and nothing needs drawing
    // twice; they are kept as the sharp copy in the same pass. Inside a group (or on a target that
    // cannot be read) the nodes behind are drawn again instead, into the sharp copy.
    cairo_t* cairo = context.cairo;
    cairo_surface_t* target = cairo_get_group_target(cairo);
    const bool readable =
        target == cairo_get_target(cairo) && cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE &&
        (cairo_image_surface_get_format(target) == CAIRO_FORMAT_ARGB32 ||
         cairo_image_surface_get_format(target) == CAIRO_FORMAT_RGB24) &&
        rect.left >= 0 && rect.top >= 0 && rect.left + width <= cairo_image_surface_get_width(target) &&
        rect.top + height <= cairo_image_surface_get_height(target);
    std::span<const std::uint32_t> screen;
    int screenStride = 0;
    std::span<std::uint32_t> copy;
    if (readable) {
        cairo_surface_flush(target);
        screenStride = StrideOf(target);
        screen = std::span<const std::uint32_t>(PixelsOf(target))
                     .subspan(static_cast<std::size_t>(rect.top) * static_cast<std::size_t>(screenStride) +
                              static_cast<std::size_t>(rect.left));
        copy = PixelsOf(m_Sharp);
    } else {
        BackdropCapture::Draw(*this, m_Sharp, context.pixelsPerUnit, rect.left, rect.top, Theme::Background);
        screen = PixelsOf(m_Sharp);
        screenStride = StrideOf(m_Sharp);
    }

    // ...shrunk, blurred and darkened...
    const int factor = Theme::BackdropDownscale;
    const int smallWidth = (width + factor - 1) / factor;
    const int smallHeight = (height + factor - 1) / factor;
    cairo_surface_t* small = cairo_image_surface_create(CAIRO_FORMAT_RGB24, smallWidth, smallHeight);
    if (cairo_surface_status(small) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(small);
        return false;
    }
    cairo_surface_flush(small);
    PictureScale::Shrink(screen, width, height, screenStride, factor, PixelsOf(small), StrideOf(small), copy,
                         StrideOf(m_Sharp));
    cairo_surface_mark_dirty(m_Sharp);
    m_SharpRect = rect;
    m_SharpValid = true;
    BoxBlur::Apply(PixelsOf(small), smallWidth, smallHeight, StrideOf(small), Theme::BackdropBlurRadius,
                   Theme::BackdropBlurPasses);
    BoxBlur::Darken(PixelsOf(small), smallWidth, smallHeight, StrideOf(small), Theme::BackdropDim);
    // Opaque, as an RGB24 picture is to Cairo: the frame's pixels get it as they are.
    for (std::uint32_t& pixel : PixelsOf(small)) {
        pixel |= 0xFF000000u;
    }
    cairo_surface_mark_dirty(small);

    // ...and stretched back to the screen's width, row by row; each frame stretches those rows to the
    // screen's height where it draws.
    if (m_Picture != nullptr) {
        cairo_surface_destroy(m_Picture);
    }
    m_Picture = small;
    m_Rows = PictureScale::StretchRows(PixelsOf(small), smallWidth, smallHeight, StrideOf(small), width);
    m_RowsWidth = width;
    return true;
}

cairo_surface_t* CapturedBackground::DevicePicture(int width, int height) {
    if (m_DevicePicture != nullptr && cairo_image_surface_get_width(m_DevicePicture) == width &&
        cairo_image_surface_get_height(m_DevicePicture) == height) {
        return m_DevicePicture;
    }
    Release(m_DevicePicture);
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

bool CapturedBackground::CoversCanvasOpaquely(const Engine::CoverQuery& query) {
    // The screen behind is no longer known to be what the sharp copy shows once it changed, or after a
    // frame drawn without asking (inside a faded group, say).
    if (!query.behindUnchanged || query.frame != m_AskedFrame + 1) {
        m_SharpValid = false;
    }
    m_AskedFrame = query.frame;
    const PixelRect rect = DeviceRect(query.pixelsPerUnit);
    if (m_Opacity <= 0.0f || !Drawable(rect) || rect.left > 0 || rect.top > 0 ||
        rect.left + rect.width < query.pixelWidth || rect.top + rect.height < query.pixelHeight) {
        return false;
    }
    if (m_CapturePending) {
        // The picture comes from the target, which already shows the screen behind.
        return query.behindOnTarget && IsAttached();
    }
    return m_Picture != nullptr && (m_Opacity >= 1.0f || (m_SharpValid && m_SharpRect == rect));
}

void CapturedBackground::Draw(Engine::DrawContext& context) {
    const Engine::ScreenRect& area = Layout().screenRect;
    if (area.IsEmpty() || m_Opacity <= 0.0f) {
        return;
    }
    const PixelRect rect = DeviceRect(context.pixelsPerUnit);
    if (m_CapturePending && Drawable(rect)) {
        m_CapturePending = false;
        TakePicture(context, rect);
    }
    if (m_Picture == nullptr) {
        return;
    }
    if (m_SharpValid && !(m_SharpRect == rect)) {
        m_SharpValid = false;
    }
    if (Drawable(rect) && WriteIntoTarget(context, rect)) {
        return;
    }
    cairo_t* cairo = context.cairo;
    cairo_surface_t* device = Drawable(rect) ? DevicePicture(rect.width, rect.height) : nullptr;
    cairo_save(cairo);
    if (device != nullptr) {
        cairo_identity_matrix(cairo); // device pixels: the copy lands on whole pixels
        cairo_rectangle(cairo, rect.left, rect.top, rect.width, rect.height);
        cairo_clip(cairo);
        if (m_Opacity < 1.0f && m_SharpValid) {
            // What the renderer may have skipped: the screen behind, as the sharp copy holds it.
            cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
            cairo_set_source_surface(cairo, m_Sharp, rect.left, rect.top);
            cairo_paint(cairo);
            cairo_set_operator(cairo, CAIRO_OPERATOR_OVER);
        }
        cairo_set_source_surface(cairo, device, rect.left, rect.top);
    } else {
        // Beyond any phone screen: stretched in every frame instead.
        cairo_rectangle(cairo, area.x, area.y, area.width, area.height);
        cairo_clip(cairo);
        cairo_translate(cairo, area.x, area.y);
        cairo_scale(cairo, area.width / PictureWidth(), area.height / PictureHeight());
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

bool CapturedBackground::WriteIntoTarget(Engine::DrawContext& context, const PixelRect& rect) {
    cairo_t* cairo = context.cairo;
    cairo_surface_t* target = cairo_get_group_target(cairo);
    if (target != cairo_get_target(cairo) || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
        (cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32 &&
         cairo_image_surface_get_format(target) != CAIRO_FORMAT_RGB24)) {
        return false;
    }
    double offsetX = 0.0;
    double offsetY = 0.0;
    cairo_surface_get_device_offset(target, &offsetX, &offsetY);
    if (offsetX != 0.0 || offsetY != 0.0) {
        return false;
    }
    if (m_Rows.empty() || m_RowsWidth != rect.width) {
        m_Rows = PictureScale::StretchRows(PixelsOf(m_Picture), PictureWidth(), PictureHeight(),
                                           StrideOf(m_Picture), rect.width);
        m_RowsWidth = rect.width;
    }
    // Where the frame is drawn: the clip in device pixels, cut to the copy and the target.
    cairo_save(cairo);
    cairo_identity_matrix(cairo);
    cairo_rectangle(cairo, rect.left, rect.top, rect.width, rect.height);
    cairo_clip(cairo);
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cairo);
    cairo_restore(cairo);
    if (clip->status != CAIRO_STATUS_SUCCESS) {
        cairo_rectangle_list_destroy(clip);
        return false; // a clip that is no list of rectangles
    }
    cairo_surface_flush(target);
    const int targetStride = StrideOf(target);
    std::uint32_t* pixels = PixelsOf(target).data();
    const int targetWidth = cairo_image_surface_get_width(target);
    const int targetHeight = cairo_image_surface_get_height(target);
    const auto amount = static_cast<std::uint32_t>(std::lround(m_Opacity * 256.0f));
    std::uint32_t* sharp = m_Sharp != nullptr ? PixelsOf(m_Sharp).data() : nullptr;
    const int sharpStride = m_Sharp != nullptr ? StrideOf(m_Sharp) : 0;
    long long kept = 0; // pixels of the sharp copy taken afresh from this frame
    for (int i = 0; i < clip->num_rectangles; ++i) {
        const cairo_rectangle_t& box = clip->rectangles[i];
        const int x0 = std::max({static_cast<int>(std::floor(box.x)), rect.left, 0});
        const int y0 = std::max({static_cast<int>(std::floor(box.y)), rect.top, 0});
        const int x1 =
            std::min({static_cast<int>(std::ceil(box.x + box.width)), rect.left + rect.width, targetWidth});
        const int y1 =
            std::min({static_cast<int>(std::ceil(box.y + box.height)), rect.top + rect.height, targetHeight});
        if (x0 >= x1 || y0 >= y1) {
            continue;
        }
        std::uint32_t* out = pixels + static_cast<std::ptrdiff_t>(y0) * targetStride + x0;
        std::uint32_t* sharpAt =
            sharp != nullptr
                ? sharp + static_cast<std::ptrdiff_t>(y0 - rect.top) * sharpStride + (x0 - rect.left)
                : nullptr;
        PictureScale::Mix mix;
        if (amount < 256) {
            mix.amount = amount;
            if (m_SharpValid) {
                // The screen behind as the sharp copy holds it (the renderer may have skipped it).
                mix.under = sharpAt;
                mix.underStride = sharpStride;
            } else {
                // Over the screen behind just drawn, which a fading copy keeps as its sharp copy
                // for the next frames.
                mix.under = out;
                mix.underStride = targetStride;
                if (m_Hiding && sharpAt != nullptr && m_SharpRect == rect) {
                    mix.keep = sharpAt;
                    mix.keepStride = sharpStride;
                    kept += static_cast<long long>(x1 - x0) * (y1 - y0);
                }
            }
        }
        PictureScale::StretchLines(m_Rows, PictureHeight(), rect.width, rect.height, x0 - rect.left,
                                   y0 - rect.top, x1 - rect.left, y1 - rect.top, out, targetStride, mix);
    }
    cairo_rectangle_list_destroy(clip);
    cairo_surface_mark_dirty(target);
    if (kept > 0) {
        cairo_surface_mark_dirty(m_Sharp);
        // Taken whole, the sharp copy shows the screen behind again (the clip's rectangles do not
        // overlap).
        m_SharpValid = kept == static_cast<long long>(rect.width) * rect.height;
    }
    return true;
}

} // namespace Talvorn::Ui
