#pragma once

#include "engine/Vector2.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/VisualNode.h"

#include <memory>

namespace Talvorn::Engine {

// Borders of a nine-slice picture, in the picture's pixels: the corners keep their size, the edges
// stretch along one axis and the centre along both.
struct SliceBorder {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    bool IsNone() const { return left <= 0.0f && right <= 0.0f && top <= 0.0f && bottom <= 0.0f; }
};

// A PNG picture stretched over its rectangle, multiplied by the node's colour (the tint; white shows
// the picture as it is).
class Sprite : public VisualNode {
public:
    const std::shared_ptr<SpriteAsset>& Asset() const { return m_Asset; }
    void SetAsset(std::shared_ptr<SpriteAsset> asset);
    void SetTint(const Color& tint) { SetColor(tint); }

    const SliceBorder& Border() const { return m_Border; }
    void SetBorder(const SliceBorder& border);
    // Canvas units per picture pixel for the nine-slice corners.
    void SetBorderScale(float unitsPerPixel);
    // Keeps the picture's proportions, centred in the rectangle (not for nine-slice).
    void SetPreserveAspect(bool preserve);
    // The texture window: where in the picture the drawn part starts, in picture sizes (0.5 = half
    // way across or down). The picture repeats beyond its edges, so a window moved by a whole picture
    // looks the same and a moving window scrolls a seamless pattern. Nine-slice pictures ignore it.
    const Vector2& TextureOffset() const { return m_TextureOffset; }
    void SetTextureOffset(const Vector2& offset);

    void Draw(DrawContext& context) override;

private:
    void Paint(cairo_t* cairo, const ScreenRect& rect) const;

    std::shared_ptr<SpriteAsset> m_Asset;
    SliceBorder m_Border;
    float m_BorderScale = 1.0f;
    bool m_PreserveAspect = false;
    Vector2 m_TextureOffset{};
};

} // namespace Talvorn::Engine
