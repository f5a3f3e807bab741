/*
 * Fills a tappable card with four labels in two halves: workplace over pay period on the left,
 * payday over salary on the right. Setup keeps its own copy of the result, and a tap hands that
 * copy to the onOpen callback. The text getters read back what the labels show, not the result.
 */
#include "app/ui/salary/PaydayCell.h"

#include "app/ui/salary/SalaryText.h"
#include "ui/Theme.h"

namespace Marrowgate::CalculateSalary {

using Talvorn::Ui::Theme;

void PaydayCell::Setup(const Data::CalcurateSalaryResult& result, float width) {
    m_Result = result;
    SetBackgroundColor(Theme::SalaryCardFill);
    SetCornerRadius(Theme::CardRadius);
    const float h = Theme::SalaryCellHeight;
    const float pad = Theme::SalaryMargin;
    const float half = (width - 2.0f * pad) / 2.0f;
    // With a height of 80 and a margin of 16, a line is 36 tall; the upper texts start at 8, the
    // period at 40 and the larger salary slightly higher, at 36.
    const float line = h / 2.0f - pad / 4.0f;
    m_Workplace = &SalaryText::Add(*this, "Workplace", {pad, pad / 2.0f, half, line}, result.m_OfficeName,
                                   Theme::SalaryCellTitle);
    m_CalcuratePeriod = &SalaryText::Add(*this, "CalcuratePeriod", {pad, h / 2.0f, half, line},
                                         result.GetCalcuratePeriodString(), Theme::SalaryCellDetail,
                                         SalaryText::Align::Left, Theme::TextSecondary);
    m_Payday = &SalaryText::Add(*this, "Payday", {pad + half, pad / 2.0f, half, line},
                                result.GetPaydaySimpleString(), Theme::SalaryCellDetail,
                                SalaryText::Align::Right, Theme::TextSecondary);
    m_Salary =
        &SalaryText::Add(*this, "Salary", {pad + half, h / 2.0f - pad / 4.0f, half, line},
                         result.GetSalaryString(false), Theme::SalaryCellAmount, SalaryText::Align::Right);
}

void PaydayCell::OnClick() {
    // Calling an empty std::function throws, so a cell without a callback ignores the tap.
    if (onOpen) {
        onOpen(m_Result);
    }
}

// This getter and the three below return an empty string until Setup has created the labels.
std::string PaydayCell::Workplace() const {
    return m_Workplace != nullptr ? m_Workplace->Text() : "";
}
std::string PaydayCell::Payday() const {
    return m_Payday != nullptr ? m_Payday->Text() : "";
}
std::string PaydayCell::Salary() const {
    return m_Salary != nullptr ? m_Salary->Text() : "";
}
std::string PaydayCell::CalcuratePeriod() const {
    return m_CalcuratePeriod != nullptr ? m_CalcuratePeriod->Text() : "";
}

} // namespace Marrowgate::CalculateSalary
