#pragma once

#include "engine/render/VisualNode.h"

namespace Talvorn::Ui {

// An area that draws nothing and still stops every touch inside it, so that what it covers always
// receives the touches (the empty space of a row, a gap between buttons) and nothing below it does.
// The touches go to its nearest ancestor that handles them.
class ForceRaycaster : public Engine::VisualNode {
public:
    ForceRaycaster() {
        SetColor(Engine::Color::Clear());
        SetRaycastTarget(true);
    }
};

} // namespace Talvorn::Ui
