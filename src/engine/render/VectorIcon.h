#pragma once

#include "engine/render/VisualNode.h"

namespace Talvorn::Engine {

// A line icon drawn in code, in the node's colour, centred in its rectangle at the size of its shorter
// side. Drawn on a 48-unit grid with a 2-unit stroke and round caps, like the rest of the icon set.
class VectorIcon : public VisualNode {
public:
    enum class Kind { Plus, Close, BackChevron, Today, SalaryCoin, MenuDots };

    explicit VectorIcon(Kind kind = Kind::Plus) : m_Kind(kind) {}

    Kind GetKind() const { return m_Kind; }
    void SetKind(Kind kind);
    // Stroke width on the 48-unit grid.
    float StrokeWidth() const { return m_StrokeWidth; }
    void SetStrokeWidth(float width);

    void Draw(DrawContext& context) override;

    static constexpr float kGrid = 48.0f;

private:
    Kind m_Kind;
    float m_StrokeWidth = 2.0f;
};

} // namespace Talvorn::Engine
