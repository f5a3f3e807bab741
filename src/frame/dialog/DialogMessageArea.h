#pragma once

#include "engine/layout/ILayoutElement.h"
#include "engine/render/ScrollView.h"

namespace Talvorn::Engine {
class TextLabel;
}

namespace Marrowgate::Dialog {

// Where a dialog's message sits: as tall as the wrapped message, up to a share of the screen's height;
// a longer message scrolls inside it (finger, mouse wheel, or the arrow and page keys through the
// dialog), so that the card always fits on the screen with its buttons.
class DialogMessageArea : public Talvorn::Engine::ScrollView, public Talvorn::Engine::ILayoutElement {
public:
    DialogMessageArea();

    // Makes the message label, the area's content.
    Talvorn::Engine::TextLabel& MakeLabel();

    // Scrolls by a number of lines (negative: up) or pages.
    void ScrollLines(int lines);
    void ScrollPages(int pages);
    bool CanScroll() const { return MaxOffset().y > 0.0f; }

    void CalculateLayoutInput(int axis) override;
    float MinSize(int axis) const override { return m_Preferred[axis]; }
    float PreferredSize(int axis) const override { return m_Preferred[axis]; }
    float FlexibleSize(int axis) const override {
        static_cast<void>(axis);
        return 0.0f;
    }

private:
    float MaxHeight() const;

    float m_Preferred[2] = {0, 0};
};

} // namespace Marrowgate::Dialog
