#pragma once

#include "engine/render/VisualNode.h"

#include <cairo.h>
#include <functional>

namespace Talvorn::Engine {

// A line picture drawn in code, in the node's colour, centred in its rectangle at the size of its
// shorter side. The path is drawn on a kGrid-unit square with the stroke width, round caps and round
// joins already set, and the node's colour as the source; it strokes and fills what it makes.
class DrawnIcon : public VisualNode {
public:
    using Path = std::function<void(cairo_t* cairo)>;
    static constexpr float kGrid = 48.0f;

    // Replaces the picture.
    void SetPath(Path path);
    // Stroke width on the kGrid-unit square.
    float StrokeWidth() const { return m_StrokeWidth; }
    void SetStrokeWidth(float width);

    void Draw(DrawContext& context) override;

protected:
    // The picture; by default the path given to SetPath. An icon set overrides it (and calls
    // MarkChanged when the picture changes).
    virtual void DrawPath(cairo_t* cairo);

private:
    Path m_Path;
    float m_StrokeWidth = 2.0f;
};

} // namespace Talvorn::Engine
