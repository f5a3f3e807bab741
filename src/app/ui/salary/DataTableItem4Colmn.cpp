/*
 * Lays out a row with a third content as four columns, replacing the base class's three-text Setup
 * but sharing its stored item and its AddLine. DataTable picks this class for items whose content3
 * is set.
 */
#include "app/ui/salary/DataTableItem4Colmn.h"

#include "app/ui/salary/SalaryText.h"
#include "ui/Theme.h"

namespace Marrowgate::CalculateSalary {

using Talvorn::Ui::Theme;

void DataTableItem4Colmn::Setup(const ItemParam& param, float width) {
    // Must come before AddLine, which reads the stored item to choose the line's kind.
    m_Param = param;
    const float h = Theme::SalaryTableRowHeight;
    const float inner = width - 2.0f * Theme::SalaryMargin;
    const float x = Theme::SalaryMargin;
    // Day, shift, hours, pay: the day and the pay need the most room.
    const float day = inner * 0.3f;
    const float shift = inner * 0.25f;
    const float hours = inner * 0.18f;
    // Pay takes what the others leave: of an inner width of 100, they use 30, 25 and 18, so 27
    // remain and the four columns fill the row exactly.
    const float pay = inner - day - shift - hours;
    SalaryText::Add(*this, "Title", {x, 0.0f, day, h}, param.title, Theme::SalaryTableText);
    SalaryText::Add(*this, "Content1", {x + day, 0.0f, shift, h}, param.content1, Theme::SalaryTableText);
    SalaryText::Add(*this, "Content2", {x + day + shift, 0.0f, hours, h}, param.content2,
                    Theme::SalaryTableText, SalaryText::Align::Right);
    SalaryText::Add(*this, "Content3", {x + day + shift + hours, 0.0f, pay, h}, param.content3.value_or(""),
                    Theme::SalaryTableText, SalaryText::Align::Right);
    AddLine(width);
}

} // namespace Marrowgate::CalculateSalary
