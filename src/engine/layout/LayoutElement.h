#pragma once

namespace Talvorn::Engine {

// Sizes a node asks of the layout group it sits in, per axis. A negative value means "not set": the
// node's own measure (a text's size, a nested group's content) or zero is used instead.
struct LayoutElement {
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    // The parent's layout group neither places nor counts this node (backgrounds, overlays).
    bool ignoreLayout = false;
};

// How a node sizes itself from its own content along each axis (a label that grows with its text, a
// list that grows with its rows). The pivot stays where it is.
enum class FitMode {
    Unconstrained,
    MinSize,
    PreferredSize,
};

struct ContentSizeFitter {
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

} // namespace Talvorn::Engine
