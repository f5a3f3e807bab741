#pragma once

#include "engine/Vector2.h"
#include "engine/render/VisualNode.h"

#include <cstdint>

namespace Talvorn::Engine {

struct Shadow {
    Color color = Color::Clear(); // fully transparent: no shadow
    Vector2 offset{0.0f, 8.0f};   // canvas units, y down
    float blur = 16.0f;           // how far the shadow fades out beyond the shape
};

// A filled shape the size of its rectangle: plain, rounded or an ellipse, with an optional stroke
// (inside the edge) and a soft shadow. The fill is the node's colour.
class Image : public VisualNode {
public:
    enum class Shape { Rectangle, RoundedRectangle, Circle };

    Shape GetShape() const { return m_Shape; }
    void SetShape(Shape shape);
    float CornerRadius() const { return m_CornerRadius; }
    // Also makes the shape a rounded rectangle.
    void SetCornerRadius(float radius);
    void SetStroke(const Color& color, float width);
    const Color& StrokeColor() const { return m_StrokeColor; }
    float StrokeWidth() const { return m_StrokeWidth; }
    void SetShadow(const Shadow& shadow);
    const Shadow& GetShadow() const { return m_Shadow; }

    ScreenRect VisualBounds() const override;
    void Draw(DrawContext& context) override;

    Image() = default;
    ~Image() override;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

private:
    // The shape rasterised once at device resolution and blitted while nothing about it changes:
    // curves, strokes and shadows cost far more to fill than to copy. The key holds what the pixels
    // depend on; a move by whole pixels keeps the picture.
    struct RasterKey {
        std::uint64_t revision = 0;
        float pixelsPerUnit = 0;
        float fractionX = 0;
        float fractionY = 0;
        float width = 0;
        float height = 0;
        float boundsWidth = 0;
        float boundsHeight = 0;
        float scale = 0;
        friend bool operator==(const RasterKey&, const RasterKey&) = default;
    };

    void AddPath(cairo_t* cairo, const ScreenRect& rect, float radiusGrow) const;
    void PaintShape(DrawContext& context) const;
    bool WorthCaching() const;

    cairo_surface_t* m_Raster = nullptr;
    RasterKey m_RasterKey;

    Shape m_Shape = Shape::Rectangle;
    float m_CornerRadius = 0.0f;
    Color m_StrokeColor = Color::Clear();
    float m_StrokeWidth = 0.0f;
    Shadow m_Shadow;
};

} // namespace Talvorn::Engine
