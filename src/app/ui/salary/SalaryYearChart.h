#pragma once

// The year's pay by month: one bar per month, stacked by office in office order (each office in its
// chart colour), the prospective salary of the paydays in that month. Labelled with the month numbers,
// the largest month's amount and a legend of the offices.

#include "engine/ScreenObjectBase.h"
#include "salary/CalcurateSalaryResult.h"

#include <array>
#include <string>
#include <vector>

namespace Marrowgate::CalculateSalary {

class SalaryYearChart : public Talvorn::Engine::ScreenObjectBase {
public:
    // Per office (in order of first appearance), the pay of each month.
    struct Series {
        std::string officeName;
        std::array<double, 12> months{};
    };

    static std::vector<Series> CreateSeries(const std::vector<Data::CalcurateSalaryResult>& results);

    void Setup(const std::vector<Data::CalcurateSalaryResult>& results, float width, float height);
    const std::vector<Series>& GetSeries() const { return m_Series; }

private:
    std::vector<Series> m_Series;
};

} // namespace Marrowgate::CalculateSalary
