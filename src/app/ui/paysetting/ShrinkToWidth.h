#pragma once

#include "engine/render/TextLabel.h"

namespace Marrowgate::PaySetting {

// Gives a one-line label the design's `size`, or a smaller one at which its text fits `width`: an
// amount or a key's title is better read smaller than cut short.
inline void ShrinkToWidth(Talvorn::Engine::TextLabel& label, float size, float width) {
    label.SetFontSize(size);
    // Measured whole: an ellipsis would measure the text already cut to the label's width.
    const bool ellipsis = label.Ellipsis();
    label.SetEllipsis(false);
    const float measured = label.MeasureExtents().logicalWidth;
    label.SetEllipsis(ellipsis);
    if (measured > width && measured > 0.0f) {
        // Text widths do not scale quite linearly with the size (hinting): a little to spare.
        label.SetFontSize(size * width / measured * 0.98f);
    }
}

} // namespace Marrowgate::PaySetting
