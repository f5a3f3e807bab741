#pragma once

#include "engine/ScreenObjectBase.h"

namespace Talvorn::Ui {

// Makes its parent label draw pixel-exact when it is created: glyph outlines fully hinted to the
// pixel grid, grey antialiasing and the text's origin on a whole pixel, so small text that
// must read sharp (a number on a tiny badge, a time on the widget preview) is not blurred by the
// smooth, unhinted drawing every other label uses. The layout's size does not change. A parent that
// is not a label is left alone.
class TextClearly : public Engine::ScreenObjectBase {
protected:
    void Awake() override;
};

} // namespace Talvorn::Ui
