/*
 * Builds one table as a subtree: a container holding the title, up to two column heads and one row
 * object per item, stacked downward by a running y that ends up as the table's height. Setup can
 * be called again, because it drops the old container first and then rebuilds everything at the
 * given width. Row pointers taken from Items() before such a call must not be used after it.
 */
#include "app/ui/salary/DataTable.h"

#include "app/ui/salary/DataTableItem.h"
#include "app/ui/salary/DataTableItem4Colmn.h"
#include "app/ui/salary/SalaryText.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

namespace Marrowgate::CalculateSalary {

using Talvorn::Ui::Theme;

void DataTable::Setup(const std::string& title, const std::string& subTitle1, const std::string& subTitle2,
                      const std::vector<ItemParam>& items, float width) {
    if (m_Table != nullptr) {
        Talvorn::Engine::ScreenObject::Destroy(m_Table);
        m_Table = nullptr;
    }
    // These pointers refer to rows inside the container just destroyed, so they go with it.
    m_Items.clear();
    m_Title = title;
    m_Table =
        &Talvorn::Ui::Build(*this).Add<Talvorn::Engine::ScreenObject>("Table", {0.0f, 0.0f, width, 0.0f});
    const float inner = width - 2.0f * Theme::SalaryMargin;
    SalaryText::Add(*m_Table, "Title",
                    {Theme::SalaryMargin, 0.0f, inner * 0.4f, Theme::SalaryTableTitleHeight}, title,
                    Theme::SalaryTableTitle);
    // The heads stand over the two content columns of a DataTableItem.
    const float column = inner * 0.3f;
    // With an inner width of 100, a column is 30 wide: this head starts at 40 and the second at
    // 70, where DataTableItem puts its two contents.
    if (!subTitle1.empty()) {
        SalaryText::Add(
            *m_Table, "SubTitle1",
            {Theme::SalaryMargin + inner - 2.0f * column, 0.0f, column, Theme::SalaryTableTitleHeight},
            subTitle1, Theme::SalaryHead, SalaryText::Align::Right, Theme::TextSecondary);
    }
    if (!subTitle2.empty()) {
        SalaryText::Add(*m_Table, "SubTitle2",
                        {Theme::SalaryMargin + inner - column, 0.0f, column, Theme::SalaryTableTitleHeight},
                        subTitle2, Theme::SalaryHead, SalaryText::Align::Right, Theme::TextSecondary);
    }
    float y = Theme::SalaryTableTitleHeight;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ItemParam& item = items[i];
        const std::string name = "Row-" + std::to_string(i);
        const Talvorn::Engine::TopLeftRect rect{0.0f, y, width, Theme::SalaryTableRowHeight};
        // The choice is made per item, so one table can mix both row kinds. The cast gives both
        // branches one reference type, and the virtual Setup then picks the layout.
        DataTableItem& row = item.content3
                                 ? static_cast<DataTableItem&>(
                                       Talvorn::Ui::Build(*m_Table).Add<DataTableItem4Colmn>(name, rect))
                                 : Talvorn::Ui::Build(*m_Table).Add<DataTableItem>(name, rect);
        row.Setup(item, width);
        m_Items.push_back(&row);
        y += Theme::SalaryTableRowHeight;
    }
    // The container was created with height 0, as its height is known only here. Without items it
    // is the title height alone.
    m_Height = y;
    m_Table->Layout().PlaceTopLeft(0.0f, 0.0f, width, m_Height);
}

} // namespace Marrowgate::CalculateSalary
