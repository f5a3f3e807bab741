/*
 * Keeps a list of dot images and paints the one at the selected index in the selected colour.
 * Awake, new dots, new colours and a new index each end in Recolor, which repaints the whole row
 * from the stored state. The index is kept when the dots are replaced, so it may point past them.
 */
#include "ui/frame/PageControl.h"

#include "engine/render/Image.h"

#include <string>

namespace Talvorn::Ui {

void PageControl::Awake() {
    CollectCircles();
    Recolor();
}

void PageControl::CollectCircles() {
    m_Circles.clear();
    for (Engine::Image* image : GetAllInChildren<Engine::Image>()) {
        m_Circles.push_back(image);
    }
}

void PageControl::SetDotCount(int count) {
    // Dots collected by Awake go too, and the list is cleared so that Recolor touches only the new
    // ones.
    for (Engine::Image* dot : m_Circles) {
        Destroy(dot);
    }
    m_Circles.clear();
    const float size = Theme::PageDotSize;
    const float pitch = Theme::PageDotSize + Theme::PageDotGap;
    // There is one gap fewer than dots: three dots take three sizes and two gaps. Half of this
    // width left of the centre is where dot 0 begins.
    const float rowWidth = count > 0 ? pitch * static_cast<float>(count) - Theme::PageDotGap : 0.0f;
    for (int i = 0; i < count; ++i) {
        auto& dot = AddChild<Engine::Image>("Dot" + std::to_string(i));
        dot.SetShape(Engine::Image::Shape::Circle);
        dot.SetRaycastTarget(false);
        Engine::LayoutRect& layout = dot.Layout();
        layout.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        layout.pivot = {0.0f, 0.5f};
        const float left = -rowWidth / 2.0f + pitch * static_cast<float>(i);
        layout.offsetMin = {left, -size / 2.0f};
        layout.offsetMax = {left + size, size / 2.0f};
        m_Circles.push_back(&dot);
    }
    Recolor();
}

void PageControl::SetColors(const Engine::Color& normal, const Engine::Color& selected) {
    m_NormalColor = normal;
    m_SelectedColor = selected;
    Recolor();
}

void PageControl::SetSelectedIndex(int index) {
    m_SelectedIndex = index;
    Recolor();
}

void PageControl::SelectNext() {
    if (m_Circles.empty()) {
        return;
    }
    const int next = m_SelectedIndex + 1;
    SetSelectedIndex(next >= DotCount() ? 0 : next);
}

void PageControl::SelectPrevious() {
    if (m_Circles.empty()) {
        return;
    }
    // An index past the dots also lands on the last: with 4 dots, 9 steps to 8 and becomes 3.
    const int previous = m_SelectedIndex - 1;
    SetSelectedIndex(previous < 0 || previous >= DotCount() ? DotCount() - 1 : previous);
}

Engine::Image* PageControl::Dot(int index) const {
    return index >= 0 && index < DotCount() ? m_Circles[static_cast<std::size_t>(index)] : nullptr;
}

void PageControl::Recolor() {
    for (int i = 0; i < DotCount(); ++i) {
        m_Circles[static_cast<std::size_t>(i)]->SetColor(i == m_SelectedIndex ? m_SelectedColor
                                                                              : m_NormalColor);
    }
}

} // namespace Talvorn::Ui
