#pragma once

// A row of a detail table: its title and two contents under the table's two column heads, and the
// "until today" line below it when the row is the last one worked so far.

#include "engine/ScreenObjectBase.h"
#include "salary/ItemParam.h"

namespace Marrowgate::CalculateSalary {

class DataTableItem : public Talvorn::Engine::ScreenObjectBase {
public:
    static constexpr const char* kLineName = "UntilTodayLine";

    virtual void Setup(const ItemParam& param, float width);
    const ItemParam& Param() const { return m_Param; }
    bool HasLine() const { return m_Param.putLine; }

protected:
    void AddLine(float width);

    ItemParam m_Param;
};

} // namespace Marrowgate::CalculateSalary
