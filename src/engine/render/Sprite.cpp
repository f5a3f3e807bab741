#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace Talvorn::Engine {

namespace {

// Draws the source region of the picture into the destination region. With `repeat` the picture tiles
// beyond its edges (a moved texture window); otherwise its edge pixels stretch.
void DrawRegion(cairo_t* cairo, cairo_surface_t* surface, double sx, double sy, double sw, double sh,
                double dx, double dy, double dw, double dh, bool repeat = false) {
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) {
        return;
    }
    cairo_save(cairo);
    cairo_rectangle(cairo, dx, dy, dw, dh);
    cairo_clip(cairo);
    cairo_translate(cairo, dx, dy);
    cairo_scale(cairo, dw / sw, dh / sh);
    cairo_set_source_surface(cairo, surface, -sx, -sy);
    // Stretched edges must not pull in transparent pixels from outside the picture.
    cairo_pattern_set_extend(cairo_get_source(cairo), repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
    cairo_paint(cairo);
    cairo_restore(cairo);
}

} // namespace

void Sprite::SetAsset(std::shared_ptr<SpriteAsset> asset) {
    if (asset != m_Asset) {
        m_Asset = std::move(asset);
        MarkChanged();
    }
}

void Sprite::SetBorder(const SliceBorder& border) {
    m_Border = border;
    MarkChanged();
}

void Sprite::SetBorderScale(float unitsPerPixel) {
    m_BorderScale = std::max(0.0f, unitsPerPixel);
    MarkChanged();
}

void Sprite::SetPreserveAspect(bool preserve) {
    if (preserve != m_PreserveAspect) {
        m_PreserveAspect = preserve;
        MarkChanged();
    }
}

void Sprite::SetTextureOffset(const Vector2& offset) {
    if (offset != m_TextureOffset) {
        m_TextureOffset = offset;
        MarkChanged();
    }
}

void Sprite::Paint(cairo_t* cairo, const ScreenRect& rect) const {
    cairo_surface_t* surface = m_Asset->Surface();
    double w = m_Asset->Width();
    double h = m_Asset->Height();
    if (m_Border.IsNone()) {
        ScreenRect target = rect;
        if (m_PreserveAspect && w > 0 && h > 0) {
            double scale = std::min(rect.width / w, rect.height / h);
            target.width = static_cast<float>(w * scale);
            target.height = static_cast<float>(h * scale);
            target.x = rect.x + (rect.width - target.width) / 2.0f;
            target.y = rect.y + (rect.height - target.height) / 2.0f;
        }
        // Only the fraction matters: the picture repeats, and a small source origin keeps Cairo's
        // fixed-point pattern matrix exact however far a window has been scrolled.
        const double u = m_TextureOffset.x - std::floor(m_TextureOffset.x);
        const double v = m_TextureOffset.y - std::floor(m_TextureOffset.y);
        DrawRegion(cairo, surface, u * w, v * h, w, h, target.x, target.y, target.width, target.height,
                   u != 0.0 || v != 0.0);
        return;
    }
    // Nine slices: columns and rows of source and destination; corners shrink together when the
    // rectangle is smaller than the two borders.
    double scale = m_BorderScale * std::min(Layout().screenScale.x, Layout().screenScale.y);
    double left = m_Border.left * scale;
    double right = m_Border.right * scale;
    double top = m_Border.top * scale;
    double bottom = m_Border.bottom * scale;
    double fitX = left + right > rect.width ? rect.width / (left + right) : 1.0;
    double fitY = top + bottom > rect.height ? rect.height / (top + bottom) : 1.0;
    left *= fitX;
    right *= fitX;
    top *= fitY;
    bottom *= fitY;
    const double sx[4] = {0, m_Border.left, w - m_Border.right, w};
    const double sy[4] = {0, m_Border.top, h - m_Border.bottom, h};
    const double dx[4] = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
    const double dy[4] = {rect.y, rect.y + top, rect.y + rect.height - bottom, rect.y + rect.height};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            DrawRegion(cairo, surface, sx[column], sy[row], sx[column + 1] - sx[column],
                       sy[row + 1] - sy[row], dx[column], dy[row], dx[column + 1] - dx[column],
                       dy[row + 1] - dy[row]);
        }
    }
}

void Sprite::Draw(DrawContext& context) {
    const ScreenRect& rect = Layout().screenRect;
    const Color& tint = GetColor();
    if (!m_Asset || rect.IsEmpty() || tint.a <= 0.0f) {
        return;
    }
    cairo_t* cairo = context.cairo;
    if (tint.r == 1.0f && tint.g == 1.0f && tint.b == 1.0f) {
        if (tint.a >= 1.0f) {
            Paint(cairo, rect);
            return;
        }
        cairo_push_group(cairo);
        Paint(cairo, rect);
        cairo_pop_group_to_source(cairo);
        cairo_paint_with_alpha(cairo, tint.a);
        return;
    }
    // Multiply tint: the picture, multiplied by the tint where the picture itself has alpha (the
    // picture's own alpha is the mask, so transparent parts stay transparent).
    cairo_push_group(cairo);
    Paint(cairo, rect);
    cairo_pattern_t* picture = cairo_pop_group(cairo);
    cairo_push_group(cairo);
    cairo_set_source(cairo, picture);
    cairo_paint(cairo);
    cairo_set_operator(cairo, CAIRO_OPERATOR_MULTIPLY);
    cairo_set_source_rgb(cairo, tint.r, tint.g, tint.b);
    cairo_mask(cairo, picture);
    cairo_set_operator(cairo, CAIRO_OPERATOR_OVER);
    cairo_pattern_destroy(picture);
    cairo_pop_group_to_source(cairo);
    cairo_paint_with_alpha(cairo, tint.a);
}

} // namespace Talvorn::Engine
