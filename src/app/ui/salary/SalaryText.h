#pragma once

// The one-line labels of the salary screen: a text in one of the screen's type styles, cut with an
// ellipsis rather than wrapped or overflowing its box; a right-aligned figure is set smaller instead.

#include "engine/TemplateBuilder.h"
#include "engine/render/TextLabel.h"
#include "ui/Theme.h"

#include <string>
#include <string_view>

namespace Marrowgate::CalculateSalary {

class SalaryText {
public:
    using Align = Talvorn::Engine::TextLabel::HorizontalAlignment;

    static Talvorn::Engine::TextLabel& Add(Talvorn::Engine::ScreenObject& parent, std::string name,
                                           const Talvorn::Engine::TopLeftRect& rect, std::string_view text,
                                           Talvorn::Ui::TypeStyle style, Align align = Align::Left,
                                           Talvorn::Engine::Color color = Talvorn::Ui::Theme::TextPrimary);
};

} // namespace Marrowgate::CalculateSalary
