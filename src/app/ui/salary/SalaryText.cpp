/*
 * Creates a single-line label, overrides the builder's row-title look with the caller's style and
 * colour, and fits the text to its box. The label does not take part in hit testing, so it doesn't
 * catch taps meant for what lies under it.
 */
#include "app/ui/salary/SalaryText.h"

#include "app/ui/paysetting/ShrinkToWidth.h"
#include "ui/Builder.h"

namespace Marrowgate::CalculateSalary {

Talvorn::Engine::TextLabel& SalaryText::Add(Talvorn::Engine::ScreenObject& parent, std::string name,
                                            const Talvorn::Engine::TopLeftRect& rect, std::string_view text,
                                            Talvorn::Ui::TypeStyle style, Align align,
                                            Talvorn::Engine::Color color) {
    auto& label =
        Talvorn::Ui::Build(parent).AddLabel(std::move(name), rect, text, Talvorn::Ui::TextStyle::RowTitle);
    label.SetFontSize(style.size);
    label.SetBold(style.bold);
    label.SetColor(color);
    label.SetAlignment(align);
    label.SetVerticalAlignment(Talvorn::Engine::TextLabel::VerticalAlignment::Middle);
    label.SetWrap(false);
    label.SetEllipsis(true);
    label.SetRaycastTarget(false);
    // Right-aligned texts are figures: a large sum is better read smaller than cut short.
    if (align == Align::Right) {
        // Left-aligned and centred texts keep their size and rely on the ellipsis. The shrinking
        // starts from the style's size and uses the same width as the box.
        Marrowgate::PaySetting::ShrinkToWidth(label, style.size, rect.width);
    }
    return label;
}

} // namespace Marrowgate::CalculateSalary
