#pragma once

// The body of the salary detail page: the pay period and the sums as title-value rows, then the tables
// (holiday shifts, shift counts, pay by kind, overtime, every worked day) in that order. The tables are
// also what the page exports as CSV, so they are built as data first.

#include "engine/ScreenObjectBase.h"
#include "salary/CalcurateSalaryResult.h"
#include "salary/SalaryCsv.h"

#include <string>
#include <utility>
#include <vector>

namespace Marrowgate::CalculateSalary {

class DataTable;
class TwoTextItem;

class CalcurateSalaryContentDetail : public Talvorn::Engine::ScreenObjectBase {
public:
    // The five title-value rows: period, salary until today and prospective, hours until today and
    // prospective (localised titles).
    static std::vector<std::pair<std::string, std::string>>
    CreateRows(const Data::CalcurateSalaryResult& result);
    // The tables in their order, with localised titles and heads; the holiday-shift, shift-count and
    // by-day tables only when they have rows. The by-day table carries at most one "until today" line:
    // under the last row on or before yesterday when a later row follows.
    static std::vector<Data::SalaryCsv::Table> CreateTables(const Data::CalcurateSalaryResult& result);

    // Replaces what is shown; lays the rows and tables out from the top, `width` wide.
    void Setup(const Data::CalcurateSalaryResult& result, float width);
    float Height() const { return m_Height; }
    const std::vector<DataTable*>& DataTables() const { return m_DataTables; }
    const std::vector<TwoTextItem*>& Rows() const { return m_Rows; }

private:
    Talvorn::Engine::ScreenObject* m_Body = nullptr; // children, owned by the tree
    std::vector<TwoTextItem*> m_Rows;
    std::vector<DataTable*> m_DataTables;
    float m_Height = 0.0f;
};

} // namespace Marrowgate::CalculateSalary
