/*
 * Paints a shape with its shadow, fill and stroke, either straight into the context or through a
 * bitmap kept between draws. Draw chooses the way: PaintShape does the painting in both cases,
 * aimed at the bitmap's own context when the copy has to be rebuilt. The setters call MarkChanged,
 * and Revision is part of the bitmap's key. VisualBounds sets the size of the bitmap, so it has to
 * cover whatever PaintShape puts down.
 */
#include "engine/render/Image.h"

#include "engine/render/ShapePath.h"

#include <algorithm>
#include <cmath>

namespace Talvorn::Engine {

namespace {

constexpr int kShadowLayers = 4;

bool HasShadow(const Shadow& shadow) {
    return shadow.color.a > 0.0f;
}

} // namespace

void Image::SetShape(Shape shape) {
    if (shape != m_Shape) {
        m_Shape = shape;
        MarkChanged();
    }
}

void Image::SetCornerRadius(float radius) {
    m_CornerRadius = std::max(0.0f, radius);
    m_Shape = Shape::RoundedRectangle;
    MarkChanged();
}

void Image::SetStroke(const Color& color, float width) {
    m_StrokeColor = color;
    m_StrokeWidth = std::max(0.0f, width);
    MarkChanged();
}

void Image::SetShadow(const Shadow& shadow) {
    m_Shadow = shadow;
    m_Shadow.blur = std::max(0.0f, shadow.blur);
    MarkChanged();
}

// The stroke lies inside the edge, so just the shadow can widen the bounds. With blur 16 and
// offset (0, 8), they grow by 16 left and right, 8 at the top and 24 at the bottom.
ScreenRect Image::VisualBounds() const {
    ScreenRect bounds = Layout().screenRect;
    if (HasShadow(m_Shadow)) {
        ScreenRect shadow = bounds.Inflated(m_Shadow.blur);
        shadow.x += m_Shadow.offset.x;
        shadow.y += m_Shadow.offset.y;
        bounds = bounds.United(shadow);
    }
    return bounds;
}

// radiusGrow keeps the corners parallel to the edge when rect has been inflated or shrunk by the
// same amount. A plain rectangle gets round corners from a positive value, which is how its shadow
// layers soften; the ellipse ignores it.
void Image::AddPath(cairo_t* cairo, const ScreenRect& rect, float radiusGrow) const {
    switch (m_Shape) {
    case Shape::Rectangle:
        if (radiusGrow > 0.0f) {
            ShapePath::RoundedRectangle(cairo, rect, radiusGrow);
        } else {
            ShapePath::Rectangle(cairo, rect);
        }
        break;
    case Shape::RoundedRectangle: {
        float scale = std::min(Layout().screenScale.x, Layout().screenScale.y);
        ShapePath::RoundedRectangle(cairo, rect, m_CornerRadius * scale + radiusGrow);
        break;
    }
    case Shape::Circle:
        ShapePath::Ellipse(cairo, rect);
        break;
    }
}

Image::~Image() {
    if (m_Raster != nullptr) {
        cairo_surface_destroy(m_Raster);
    }
}

// A bare rectangle is one cheap fill, so it is painted directly and holds no bitmap.
bool Image::WorthCaching() const {
    return m_Shape != Shape::Rectangle || HasShadow(m_Shadow) ||
           (m_StrokeWidth > 0.0f && m_StrokeColor.a > 0.0f);
}

void Image::Draw(DrawContext& context) {
    const ScreenRect& rect = Layout().screenRect;
    if (rect.IsEmpty()) {
        return;
    }
    if (!WorthCaching()) {
        PaintShape(context);
        return;
    }
    const float ppu = context.pixelsPerUnit;
    // The copy goes down in device pixels, through the context's own transformation (a picture being
    // drawn may have moved its origin).
    cairo_matrix_t matrix;
    cairo_get_matrix(context.cairo, &matrix);
    // The copy is valid for pure scaling by pixelsPerUnit plus a translation; under a rotation,
    // skew or other scale the shape is painted afresh.
    if (matrix.xy != 0.0 || matrix.yx != 0.0 || matrix.xx != ppu || matrix.yy != ppu) {
        PaintShape(context);
        return;
    }
    ScreenRect bounds = VisualBounds();
    // Rounding outwards keeps partly covered edge pixels: device edges 10.3 and 50.6 give left 10
    // and width 41. The fraction 0.3 goes into the key, since it decides the antialiasing.
    double left = std::floor(bounds.x * ppu + matrix.x0);
    double top = std::floor(bounds.y * ppu + matrix.y0);
    int width = static_cast<int>(std::ceil(bounds.Right() * ppu + matrix.x0) - left);
    int height = static_cast<int>(std::ceil(bounds.Bottom() * ppu + matrix.y0) - top);
    constexpr int kMaxCachedPixels = 512 * 512; // beyond that a copy costs about what a fill does
    if (width <= 0 || height <= 0 || width * height > kMaxCachedPixels) {
        PaintShape(context);
        return;
    }
    RasterKey key{Revision(),
                  ppu,
                  static_cast<float>(bounds.x * ppu + matrix.x0 - left),
                  static_cast<float>(bounds.y * ppu + matrix.y0 - top),
                  rect.width,
                  rect.height,
                  bounds.width,
                  bounds.height,
                  std::min(Layout().screenScale.x, Layout().screenScale.y)};
    if (m_Raster == nullptr || !(key == m_RasterKey)) {
        if (m_Raster != nullptr) {
            cairo_surface_destroy(m_Raster);
        }
        m_Raster = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* raster = cairo_create(m_Raster);
        cairo_set_tolerance(raster, cairo_get_tolerance(context.cairo));
        // Shifts by the same whole-pixel origin that the blit uses, so shape coordinates land at
        // the same subpixel position as in a direct paint.
        cairo_translate(raster, matrix.x0 - left, matrix.y0 - top);
        cairo_scale(raster, ppu, ppu);
        DrawContext rasterContext{raster, ppu};
        PaintShape(rasterContext);
        cairo_destroy(raster);
        m_RasterKey = key;
    }
    cairo_t* cairo = context.cairo;
    cairo_save(cairo);
    cairo_identity_matrix(cairo); // device pixels: the copy lands on whole pixels
    cairo_set_source_surface(cairo, m_Raster, left, top);
    cairo_rectangle(cairo, left, top, width, height);
    cairo_fill(cairo);
    cairo_restore(cairo);
}

void Image::PaintShape(DrawContext& context) const {
    const ScreenRect& rect = Layout().screenRect;
    cairo_t* cairo = context.cairo;
    if (HasShadow(m_Shadow)) {
        // A soft shadow without a blur pass: stacked, growing copies of the shape, each faint, so
        // the edge fades out over `blur` units. Cheap enough for every card on a screen.
        ScreenRect base = rect;
        base.x += m_Shadow.offset.x;
        base.y += m_Shadow.offset.y;
        float layerAlpha = m_Shadow.color.a / kShadowLayers;
        context.SetSource(m_Shadow.color.WithAlpha(layerAlpha));
        for (int layer = 0; layer < kShadowLayers; ++layer) {
            // Stays below the full blur, inside VisualBounds: a blur of 16 gives layers grown by
            // 3.2, 6.4, 9.6 and 12.8.
            float grow = m_Shadow.blur * static_cast<float>(layer + 1) / (kShadowLayers + 1);
            AddPath(cairo, base.Inflated(grow), grow);
            cairo_fill(cairo);
        }
    }
    if (GetColor().a > 0.0f) {
        context.SetSource(GetColor());
        AddPath(cairo, rect, 0.0f);
        cairo_fill(cairo);
    }
    if (m_StrokeWidth > 0.0f && m_StrokeColor.a > 0.0f) {
        float width = m_StrokeWidth * std::min(Layout().screenScale.x, Layout().screenScale.y);
        // A stroke straddles its path, so moving the path in by half the width puts the outer side
        // on the rectangle's edge. A stroke as wide as the shape leaves nothing inside and is not
        // drawn.
        ScreenRect inner = rect.Inflated(-width / 2.0f);
        if (!inner.IsEmpty()) {
            context.SetSource(m_StrokeColor);
            cairo_set_line_width(cairo, width);
            AddPath(cairo, inner, m_Shape == Shape::RoundedRectangle ? -width / 2.0f : 0.0f);
            cairo_stroke(cairo);
        }
    }
}

} // namespace Talvorn::Engine
