#pragma once

namespace Talvorn::Engine {

// Axis 0 is horizontal, axis 1 vertical.
inline constexpr int kHorizontal = 0;
inline constexpr int kVertical = 1;

// A node that measures its own content: texts, layout groups. The layout pass calls
// CalculateLayoutInput(axis) children first, horizontal before vertical, so that a wrapped text knows
// its width before it reports its height.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInput(int axis) = 0;
    virtual float MinSize(int axis) const = 0;
    virtual float PreferredSize(int axis) const = 0;
    virtual float FlexibleSize(int axis) const = 0;
};

// A node that places its children: the layout pass calls SetLayout(axis) once the node's own size
// along that axis is known, parents before children.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayout(int axis) = 0;
};

} // namespace Talvorn::Engine
