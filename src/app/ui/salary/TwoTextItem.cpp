/*
 * Shows a title and a value in one row and can be refilled in place. The first Setup creates both
 * labels and the hairline, while later calls only replace the texts, so the width counts only the
 * first time.
 */
#include "app/ui/salary/TwoTextItem.h"

#include "app/ui/salary/SalaryText.h"
#include "engine/render/Image.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

namespace Marrowgate::CalculateSalary {

using Talvorn::Ui::Theme;

void TwoTextItem::Setup(const std::string& title, const std::string& value, float width) {
    const float h = Theme::SalaryTableRowHeight;
    const float inner = width - 2.0f * Theme::SalaryMargin;
    // m_Title stands for the whole set of children, since all are created together; without this
    // check each call would add another set.
    if (m_Title == nullptr) {
        m_Title = &SalaryText::Add(*this, "Title", {Theme::SalaryMargin, 0.0f, inner * 0.55f, h}, title,
                                   Theme::SalaryTableText, SalaryText::Align::Left, Theme::TextSecondary);
        // Of an inner width of 100, the title spans 0 to 55 and the value 45 to 100, so either
        // text may reach a little past the middle.
        m_Value =
            &SalaryText::Add(*this, "Value", {Theme::SalaryMargin + inner * 0.45f, 0.0f, inner * 0.55f, h},
                             value, Theme::SalaryLabel, SalaryText::Align::Right);
        auto& line = Talvorn::Ui::Build(*this).Add<Talvorn::Engine::Image>(
            "Line", {Theme::SalaryMargin, h - Theme::SeparatorLine, inner, Theme::SeparatorLine});
        line.SetColor(Theme::Hairline);
        line.SetRaycastTarget(false);
    }
    m_Title->SetText(title);
    m_Value->SetText(value);
}

// Both getters return an empty string before the first Setup.
std::string TwoTextItem::Title() const {
    return m_Title != nullptr ? m_Title->Text() : std::string();
}
std::string TwoTextItem::Value() const {
    return m_Value != nullptr ? m_Value->Text() : std::string();
}

} // namespace Marrowgate::CalculateSalary
