#pragma once

#include "engine/ScreenObject.h"

#include <string>
#include <utility>

namespace Talvorn::Engine {

// A rectangle inside a parent, given the way screens are drawn and touched: the top-left corner's
// distance from the parent's top-left corner (y down) and the size, in reference units.
struct TopLeftRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// Fills a screen template in code, one line per child placed at a fixed rectangle:
//
//     auto build = Build(panel);
//     build.Add<Image>("Card", {60, 250, 960, 400}).SetCornerRadius(32);
//     auto& title = build.Add<TextLabel>("Title", {60, 80, 960, 90});
//
// Every fixed placement goes through here, so that templates, tests and benchmarks share one
// convention. Children that a layout group or anchors place are added with AddChild as usual.
class TemplateBuilder {
public:
    explicit TemplateBuilder(ScreenObject& parent) : m_Parent(parent) {}

    ScreenObject& Parent() const { return m_Parent; }

    // Adds a T (constructed from args) named `name`, its pivot and anchors at the parent's top-left
    // corner and its rectangle `rect`.
    template <class T, class... Args> T& Add(std::string name, const TopLeftRect& rect, Args&&... args) {
        T& child = m_Parent.AddChild<T>(std::move(name), std::forward<Args>(args)...);
        child.Layout().PlaceTopLeft(rect.x, rect.y, rect.width, rect.height);
        return child;
    }

private:
    ScreenObject& m_Parent;
};

inline TemplateBuilder Build(ScreenObject& parent) {
    return TemplateBuilder(parent);
}

} // namespace Talvorn::Engine
