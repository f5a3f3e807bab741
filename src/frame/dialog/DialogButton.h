#pragma once

#include "engine/Ref.h"
#include "engine/layout/ILayoutElement.h"
#include "ui/Button.h"

#include <string_view>

namespace Talvorn::Engine {
class Image;
}

namespace Marrowgate::Dialog {

// A button of a dialog's button panel: no fill of its own (the card shows through), a rounded highlight
// inside it while pressed, and a title that wraps instead of being cut, the button growing with it. In
// a layout group it asks for a full touch target's height at least and shares the width evenly.
class DialogButton : public Talvorn::Ui::Button, public Talvorn::Engine::ILayoutElement {
public:
    DialogButton();

    void SetTitle(std::string_view title);
    void SetTitleColor(const Talvorn::Engine::Color& color) { SetContentColor(color); }
    void SetTitleBold(bool bold);

    void CalculateLayoutInput(int axis) override;
    float MinSize(int axis) const override { return m_Min[axis]; }
    float PreferredSize(int axis) const override { return m_Preferred[axis]; }
    float FlexibleSize(int axis) const override { return axis == 0 ? 1.0f : 0.0f; }

protected:
    void ApplyState() override;

private:
    void EnsureParts();

    Talvorn::Engine::Ref<Talvorn::Engine::Image> m_Highlight;
    float m_Min[2] = {0, 0};
    float m_Preferred[2] = {0, 0};
};

} // namespace Marrowgate::Dialog
