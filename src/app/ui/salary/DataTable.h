#pragma once

// One table of the salary detail: a title, the column heads when it has them, and its rows (four
// columns for a row with a third content), stacked; its height follows its rows.

#include "engine/ScreenObjectBase.h"
#include "salary/ItemParam.h"

#include <string>
#include <vector>

namespace Marrowgate::CalculateSalary {

class DataTableItem;

class DataTable : public Talvorn::Engine::ScreenObjectBase {
public:
    // Replaces the rows; a column head with an empty text is not shown.
    void Setup(const std::string& title, const std::string& subTitle1, const std::string& subTitle2,
               const std::vector<ItemParam>& items, float width);
    void Setup(const std::string& title, const std::vector<ItemParam>& items, float width) {
        Setup(title, {}, {}, items, width);
    }

    float Height() const { return m_Height; }
    const std::string& Title() const { return m_Title; }
    const std::vector<DataTableItem*>& Items() const { return m_Items; }

private:
    std::string m_Title;
    Talvorn::Engine::ScreenObject* m_Table = nullptr; // children, owned by the tree
    std::vector<DataTableItem*> m_Items;
    float m_Height = 0.0f;
};

} // namespace Marrowgate::CalculateSalary
