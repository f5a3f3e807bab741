#pragma once

// A row of the by-day table: the day, the shift, the hours and the day's pay in four columns.

#include "app/ui/salary/DataTableItem.h"

namespace Marrowgate::CalculateSalary {

class DataTableItem4Colmn : public DataTableItem {
public:
    void Setup(const ItemParam& param, float width) override;
};

} // namespace Marrowgate::CalculateSalary
