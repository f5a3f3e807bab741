/*
 * Changes a node's colour, raising its revision only when the colour differs.
 */
#include "engine/render/VisualNode.h"

namespace Talvorn::Engine {

void VisualNode::SetColor(const Color& color) {
    if (!(color == m_Color)) {
        m_Color = color;
        MarkChanged();
    }
}

} // namespace Talvorn::Engine
