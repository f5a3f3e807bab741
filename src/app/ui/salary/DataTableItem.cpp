/*
 * Lays out a table row as a title and two right-aligned contents, then closes it with a line along
 * its bottom edge. Setup only adds children and removes none, so a row object is set up once;
 * DataTable creates new rows instead of refilling old ones.
 */
#include "app/ui/salary/DataTableItem.h"

#include "app/ui/salary/SalaryText.h"
#include "engine/render/Image.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

namespace Marrowgate::CalculateSalary {

using Talvorn::Ui::Theme;

void DataTableItem::Setup(const ItemParam& param, float width) {
    m_Param = param;
    const float h = Theme::SalaryTableRowHeight;
    const float inner = width - 2.0f * Theme::SalaryMargin;
    // The shares are 40, 30 and 30 percent, and must stay equal to those of the heads in
    // DataTable::Setup.
    const float column = inner * 0.3f;
    const float x = Theme::SalaryMargin;
    SalaryText::Add(*this, "Title", {x, 0.0f, inner - 2.0f * column, h}, param.title, Theme::SalaryTableText);
    SalaryText::Add(*this, "Content1", {x + inner - 2.0f * column, 0.0f, column, h}, param.content1,
                    Theme::SalaryTableText, SalaryText::Align::Right);
    SalaryText::Add(*this, "Content2", {x + inner - column, 0.0f, column, h}, param.content2,
                    Theme::SalaryTableText, SalaryText::Align::Right);
    AddLine(width);
}

// Reads m_Param, so Setup has to store the item before calling this. The line lies inside the
// row's height, its top at h minus its thickness, and so takes no extra space in the stack.
void DataTableItem::AddLine(float width) {
    const float h = Theme::SalaryTableRowHeight;
    auto build = Talvorn::Ui::Build(*this);
    const bool until = m_Param.putLine;
    const float thickness = until ? Theme::SalaryUntilTodayLine : Theme::SeparatorLine;
    auto& line = build.Add<Talvorn::Engine::Image>(
        until ? kLineName : "Line",
        {Theme::SalaryMargin, h - thickness, width - 2.0f * Theme::SalaryMargin, thickness});
    line.SetColor(until ? Theme::SalaryUntilTodayLineColor : Theme::Hairline);
    line.SetRaycastTarget(false);
}

} // namespace Marrowgate::CalculateSalary
