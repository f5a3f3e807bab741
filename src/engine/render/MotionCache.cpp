/*
 * Decides once per frame whether a subtree is shown by copying a kept image of it or by drawing
 * its children, and keeps that image up to date. PrepareBounds runs first, while the renderer
 * collects its records, and settles m_FromPicture; the renderer then reads that flag to skip the
 * children, and Draw reads it to place the image. A hash of the subtree tells whether the image
 * still fits, and m_Drawn tells which of its pixels are filled. UseIdleFrame fills the whole image
 * ahead of time when a frame has nothing to draw.
 */
#include "engine/render/MotionCache.h"

#include "engine/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextContext.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace Talvorn::Engine {

namespace {

// Larger pictures than this are not kept: the subtree is drawn as it is.
constexpr int kMaxPictureSide = 8192;
// How far from a whole pixel still counts as on it (device pixels).
constexpr double kWholePixel = 1e-3;

// An order-dependent hash: each part is mixed with the value so far, so the same parts in another
// order give another result. Floating-point parts go in by their bits, so even the smallest change
// counts, and 0.0 differs from -0.0.
struct Signature {
    std::uint64_t value = 0x84222325CBF29CE4ULL;
    void Add(std::uint64_t part) { value ^= part + 0x9E3779B97F4A7C15ULL + (value << 6) + (value >> 2); }
    void Add(float part) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(part))); }
    void Add(double part) { Add(std::bit_cast<std::uint64_t>(part)); }
    void Add(Vector2 part) {
        Add(part.x);
        Add(part.y);
    }
};

// Skips what Renderer::DrawTree would skip, so changes inside a hidden subtree do not void the
// picture. A child's screen position is left out on purpose: it changes with every move of the
// node.
void AddSubtree(const ScreenObject& object, Signature& signature) {
    for (const auto& child : object.Children()) {
        if (!child->ActiveSelf() || child->IsDestroyed()) {
            continue;
        }
        const LayoutRect& layout = child->Layout();
        signature.Add(child->Id());
        signature.Add(layout.rect.position);
        signature.Add(layout.rect.size);
        signature.Add(layout.screenScale);
        if (const auto* visual = dynamic_cast<const VisualNode*>(child.get())) {
            signature.Add(visual->Revision());
            if (visual->HidesSubtree()) {
                continue;
            }
        }
        // The tree's shape, not only its nodes in order.
        signature.Add(std::uint64_t{1});
        AddSubtree(*child, signature);
        signature.Add(std::uint64_t{2});
    }
}

bool IsWhole(double value) {
    return std::abs(value - std::round(value)) < kWholePixel;
}

// Pixels for a side of `length` device pixels starting at any fraction of a pixel, with one pixel
// of margin on either side for anti-aliased edges.
int PictureSide(double length) {
    // A length of 10.2 gives 14: 11 for the length, up to one for the starting fraction and one
    // for each margin.
    return static_cast<int>(std::ceil(length)) + 3;
}

} // namespace

// An empty area must not take part in the minimum: {} joined with {50, 0, 90, 40} would otherwise
// reach back to x 0.
MotionCache::PixelArea MotionCache::PixelArea::United(const PixelArea& other) const {
    if (IsEmpty()) {
        return other;
    }
    if (other.IsEmpty()) {
        return *this;
    }
    return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1), std::max(y1, other.y1)};
}

// With {0, 0, 120, 50} and the part {0, 0, 100, 50} the strip {100, 0, 120, 50} is left. A part in
// the middle gives the whole area back, which only costs drawing some pixels again.
MotionCache::PixelArea MotionCache::PixelArea::Outside(const PixelArea& part) const {
    if (part.IsEmpty()) {
        return *this;
    }
    if (part.y0 == y0 && part.y1 == y1) {
        if (part.x0 == x0) {
            return {part.x1, y0, x1, y1};
        }
        if (part.x1 == x1) {
            return {x0, y0, part.x0, y1};
        }
    }
    if (part.x0 == x0 && part.x1 == x1) {
        if (part.y0 == y0) {
            return {x0, part.y1, x1, y1};
        }
        if (part.y1 == y1) {
            return {x0, y0, x1, part.y0};
        }
    }
    return *this;
}

MotionCache::~MotionCache() {
    if (m_Picture != nullptr) {
        cairo_surface_destroy(m_Picture);
    }
}

ScreenRect MotionCache::VisualBounds() const {
    const ScreenRect& rect = Layout().screenRect;
    return m_FromPicture ? rect.Inflated(m_MarginUnits) : rect;
}

// With a phase of 0.25, a corner at device pixel 40.25 fits, and one at 40.75 is half a pixel off.
bool MotionCache::OnPicturePixels(const ScreenRect& rect) const {
    return IsWhole(rect.x * m_PictureMatrix.xx + m_PictureMatrix.x0 - m_PhaseX) &&
           IsWhole(rect.y * m_PictureMatrix.yy + m_PictureMatrix.y0 - m_PhaseY);
}

// The flag has to be set before VisualBounds is asked, since the bounds are wider when the picture
// is used. A node seen for the first time counts as neither moved nor of the same shape, so its
// children are drawn as usual.
ScreenRect MotionCache::PrepareBounds() {
    // Once a frame: a second look in the same frame (a backdrop's copy of the screen) would take the
    // node for resting.
    if (IsAttached()) {
        const std::uint64_t frame = GetRuntime().FrameCount();
        if (m_Seen && frame == m_PreparedFrame) {
            return VisualBounds();
        }
        m_PreparedFrame = frame;
    }
    const LayoutRect& layout = Layout();
    const ScreenRect& rect = layout.screenRect;
    const bool sameShape = m_Seen && rect.width == m_LastRect.width && rect.height == m_LastRect.height &&
                           layout.screenScale == m_LastScale;
    const bool moved = sameShape && (rect.x != m_LastRect.x || rect.y != m_LastRect.y);
    // A change of size or scale also counts as rest here, so the new place becomes the one whose
    // pixel fraction the next picture takes.
    if (!moved) {
        m_RestRect = rect;
        m_HasRest = true;
    }
    if (moved) {
        m_FromPicture = true;
    } else if (!sameShape || m_Picture == nullptr || !OnPicturePixels(rect)) {
        m_FromPicture = false;
    } else if (m_LastOutOfView && m_FromPicture) {
        // No signature is taken here, which saves walking a subtree that does not show; Draw
        // compares it if the node is drawn again.
        m_FromPicture = true;
    } else {
        m_FromPicture = PictureSignature(m_PictureMatrix) == m_PictureSignature;
    }
    m_Seen = true;
    m_LastRect = rect;
    m_LastScale = layout.screenScale;
    return VisualBounds();
}

// The node's own screen position is left out, so a move alone keeps the signature. The text
// generation is in it, so a new generation voids the picture though no node changed.
std::uint64_t MotionCache::SubtreeSignature() const {
    Signature signature;
    signature.Add(TextContext::Instance().Generation());
    signature.Add(Layout().screenRect.width);
    signature.Add(Layout().screenRect.height);
    signature.Add(Layout().screenScale);
    AddSubtree(*this, signature);
    return signature.value;
}

std::uint64_t MotionCache::PictureSignature(const cairo_matrix_t& matrix) const {
    Signature signature;
    signature.Add(SubtreeSignature());
    signature.Add(matrix.xx);
    signature.Add(matrix.yy);
    return signature.value;
}

// A surface of the right size is reused with its old pixels, so callers must set m_Drawn anew. On
// failure the former picture is gone as well.
bool MotionCache::EnsurePicture(int width, int height) {
    if (m_Picture != nullptr && cairo_image_surface_get_width(m_Picture) == width &&
        cairo_image_surface_get_height(m_Picture) == height) {
        return true;
    }
    if (m_Picture != nullptr) {
        cairo_surface_destroy(m_Picture);
    }
    m_Picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // On failure cairo returns a surface in an error state, not null, so the status has to be
    // asked.
    if (cairo_surface_status(m_Picture) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(m_Picture);
        m_Picture = nullptr;
        return false;
    }
    return true;
}

// Returns true only when a picture was drawn. The renderer stops at the first node that returns
// true and offers the next idle frame again, so at most one picture is made per idle frame;
// returning false on failure lets those offers end.
bool MotionCache::UseIdleFrame(float pixelsPerUnit) {
    const ScreenRect& rect = Layout().screenRect;
    if (m_FromPicture || rect.IsEmpty()) {
        return false;
    }
    // Drawn as usual at rest: the canvas's own scale is the transformation.
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, pixelsPerUnit, pixelsPerUnit);
    const int width = PictureSide(rect.width * matrix.xx);
    const int height = PictureSide(rect.height * matrix.yy);
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
        return false;
    }
    const std::uint64_t signature = PictureSignature(matrix);
    const PixelArea whole{0, 0, width, height};
    const double originX = rect.x * matrix.xx;
    const double originY = rect.y * matrix.yy;
    if (m_Picture != nullptr && signature == m_PictureSignature && m_Drawn.Contains(whole) &&
        IsWhole(originX - m_PhaseX) && IsWhole(originY - m_PhaseY)) {
        return false;
    }
    if (!EnsurePicture(width, height)) {
        return false;
    }
    // Rounding down keeps the phase in [0, 1) for negative origins too: -2.25 gives 0.75.
    m_PhaseX = originX - std::floor(originX);
    m_PhaseY = originY - std::floor(originY);
    cairo_matrix_t toPicture = matrix;
    // Takes the node's left edge to 1 + phase in the picture: an origin of 10.25 gives an offset
    // of -9, and the edge lands at 1.25.
    toPicture.x0 = 1.0 + m_PhaseX - originX;
    toPicture.y0 = 1.0 + m_PhaseY - originY;
    DrawIntoPicture(whole, toPicture, pixelsPerUnit);
    m_PictureSignature = signature;
    m_PictureMatrix = matrix;
    m_Drawn = whole;
    ++m_PicturesBegun;
    return true;
}

void MotionCache::DrawChildren(DrawContext& context) {
    for (const auto& child : Children()) {
        Renderer::DrawTree(*child, context);
    }
}

void MotionCache::DrawIntoPicture(const PixelArea& area, const cairo_matrix_t& matrix, float pixelsPerUnit) {
    cairo_t* picture = cairo_create(m_Picture);
    cairo_rectangle(picture, area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0);
    cairo_clip(picture);
    // The area is wiped first because a reused surface holds older pixels, and translucent shapes
    // would otherwise build up. The clip keeps the neighbouring finished pixels untouched.
    cairo_set_operator(picture, CAIRO_OPERATOR_CLEAR);
    cairo_paint(picture);
    cairo_set_operator(picture, CAIRO_OPERATOR_OVER);
    // Set only after the clip and the wipe, which are given in picture pixels and not in canvas
    // units.
    cairo_set_matrix(picture, &matrix);
    cairo_set_tolerance(picture, Renderer::kCurveTolerance);
    DrawContext inner{picture, pixelsPerUnit};
    // Only the nodes that reach the area draw; a pixel more for their anti-aliased edges.
    inner.culling = true;
    // Takes the area back to canvas units: from pixel 100, with offset -9 and scale 2, the left
    // side is (100 - 1 + 9) / 2 = 54.
    inner.damage = {static_cast<float>((area.x0 - 1 - matrix.x0) / matrix.xx),
                    static_cast<float>((area.y0 - 1 - matrix.y0) / matrix.yy),
                    static_cast<float>((area.x1 - area.x0 + 2) / matrix.xx),
                    static_cast<float>((area.y1 - area.y0 + 2) / matrix.yy)};
    DrawChildren(inner);
    cairo_destroy(picture);
    cairo_surface_flush(m_Picture);
    ++m_PictureDraws;
}

// While m_FromPicture is set the renderer does not visit the children, so each way out of here
// that gives up on the picture has to draw them itself, unless nothing of the node is in view.
void MotionCache::Draw(DrawContext& context) {
    if (!m_FromPicture) {
        return; // the renderer draws the children
    }
    cairo_t* cairo = context.cairo;
    cairo_matrix_t matrix;
    cairo_get_matrix(cairo, &matrix);
    const ScreenRect& rect = Layout().screenRect;
    // A copy on whole pixels cannot turn, skew or mirror the picture, so such transformations draw
    // the children directly.
    if (matrix.xy != 0.0 || matrix.yx != 0.0 || matrix.xx <= 0.0 || matrix.yy <= 0.0 || rect.IsEmpty()) {
        DrawChildren(context);
        return;
    }
    m_MarginUnits = static_cast<float>(2.0 / std::min(matrix.xx, matrix.yy));
    // The picture holds the subtree as if the node's corner lay at the fraction of a pixel where it
    // last rested, a pixel in from the picture's corner: wherever it is put down at that fraction, it
    // is exactly what drawing the subtree there gives, and back at rest it still is.
    const double originX = rect.x * matrix.xx + matrix.x0;
    const double originY = rect.y * matrix.yy + matrix.y0;
    const int width = PictureSide(rect.width * matrix.xx);
    const int height = PictureSide(rect.height * matrix.yy);
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
        DrawChildren(context);
        return;
    }
    const std::uint64_t signature = PictureSignature(matrix);
    m_PictureMatrix = matrix;
    // Something inside changing from frame to frame (a fade) would make a new picture in every frame:
    // until it holds still the subtree is drawn as usual, within the rectangle.
    const bool changing =
        m_HasLastSignature && signature != m_LastSignature && signature != m_PictureSignature;
    // With a picture for A, a frame with B is drawn as usual; if the next frame has B again, it
    // equals the last signature and a new picture is begun.
    m_LastSignature = signature;
    m_HasLastSignature = true;
    if (changing) {
        double clipLeft = 0.0;
        double clipTop = 0.0;
        double clipRight = 0.0;
        double clipBottom = 0.0;
        cairo_clip_extents(cairo, &clipLeft, &clipTop, &clipRight, &clipBottom);
        const ScreenRect clip{static_cast<float>(clipLeft), static_cast<float>(clipTop),
                              static_cast<float>(clipRight - clipLeft),
                              static_cast<float>(clipBottom - clipTop)};
        m_LastOutOfView = !rect.Intersects(clip);
        if (!m_LastOutOfView) {
            const ScreenRect bounds = VisualBounds();
            cairo_save(cairo);
            cairo_rectangle(cairo, bounds.x, bounds.y, bounds.width, bounds.height);
            cairo_clip(cairo);
            DrawChildren(context);
            cairo_restore(cairo);
        }
        return;
    }
    if (m_Picture == nullptr || signature != m_PictureSignature) {
        if (!EnsurePicture(width, height)) {
            DrawChildren(context);
            return;
        }
        m_PictureSignature = signature;
        // The surface may still hold the former subtree, so none of its pixels count as drawn.
        m_Drawn = {};
        const ScreenRect& rest = m_HasRest ? m_RestRect : rect;
        const double restX = rest.x * matrix.xx + matrix.x0;
        const double restY = rest.y * matrix.yy + matrix.y0;
        m_PhaseX = restX - std::floor(restX);
        m_PhaseY = restY - std::floor(restY);
        ++m_PicturesBegun;
    }
    // With an origin of 100.6 and a phase of 0.25 the picture goes to 100 - 1 = 99, which shows
    // the node's edge at 100.25.
    const int placeLeft = static_cast<int>(std::lround(originX - m_PhaseX)) - 1;
    const int placeTop = static_cast<int>(std::lround(originY - m_PhaseY)) - 1;

    // The part of the picture that shows through the clip.
    double clipLeft = 0.0;
    double clipTop = 0.0;
    double clipRight = 0.0;
    double clipBottom = 0.0;
    cairo_clip_extents(cairo, &clipLeft, &clipTop, &clipRight, &clipBottom);
    // Clip edges become device pixels, then picture pixels, held within its size: a picture 103
    // wide placed at -40 under a clip from 0 to 1000 shows 40 to 103.
    const PixelArea shown{
        std::max(0, static_cast<int>(std::floor(clipLeft * matrix.xx + matrix.x0)) - placeLeft),
        std::max(0, static_cast<int>(std::floor(clipTop * matrix.yy + matrix.y0)) - placeTop),
        std::min(width, static_cast<int>(std::ceil(clipRight * matrix.xx + matrix.x0)) - placeLeft),
        std::min(height, static_cast<int>(std::ceil(clipBottom * matrix.yy + matrix.y0)) - placeTop)};
    m_LastOutOfView = shown.IsEmpty();
    if (shown.IsEmpty()) {
        return;
    }
    if (!m_Drawn.Contains(shown)) {
        // The joined area may span a gap between the old and new parts; the gap is drawn too, so
        // m_Drawn stays one filled rectangle.
        const PixelArea drawn = m_Drawn.United(shown);
        cairo_matrix_t toPicture = matrix;
        toPicture.x0 += 1.0 + m_PhaseX - originX;
        toPicture.y0 += 1.0 + m_PhaseY - originY;
        DrawIntoPicture(drawn.Outside(m_Drawn), toPicture, context.pixelsPerUnit);
        m_Drawn = drawn;
    }
    cairo_save(cairo);
    // Copies pixel for pixel without scaling; the clip set outside still holds, as cairo keeps it
    // in device space.
    cairo_identity_matrix(cairo);
    cairo_set_source_surface(cairo, m_Picture, placeLeft, placeTop);
    cairo_rectangle(cairo, placeLeft + shown.x0, placeTop + shown.y0, shown.x1 - shown.x0,
                    shown.y1 - shown.y0);
    cairo_fill(cairo);
    cairo_restore(cairo);
}

} // namespace Talvorn::Engine
