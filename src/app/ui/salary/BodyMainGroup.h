#pragma once

// The summary card of the salary screen: salary, working hours and working days over every shown
// result, each until today and prospective. The Japanese annual layout adds the salary without the
// commuting allowance (what the year's tax return asks for). Days are distinct dates over all results,
// so two offices' shifts on one day count once.

#include "engine/ScreenObjectBase.h"
#include "salary/CalcurateSalaryResult.h"
#include "salary/SalarySummary.h"

#include <vector>

namespace Marrowgate::Tutorial {
class TutorialHintLocation;
}

namespace Talvorn::Engine {
class TextLabel;
}

namespace Marrowgate::CalculateSalary {

class BodyMainGroup : public Talvorn::Engine::ScreenObjectBase {
public:
    enum class LayoutType { Standard, JapaneseAnnual };

    static float Height(LayoutType layout);
    // The sums of `results`; `untilTodayDateTime` is the last day of the until-today sums.
    static Data::SalarySummary Summarize(const std::vector<Data::CalcurateSalaryResult>& results,
                                         Data::DateTime untilTodayDateTime);

    void Setup(const std::vector<Data::CalcurateSalaryResult>& results, Data::DateTime untilTodayDateTime,
               LayoutType layout, float width);
    LayoutType GetLayoutType() const { return m_Layout; }
    const Data::SalarySummary& Summary() const { return m_Summary; }

    Talvorn::Engine::TextLabel* m_SalaryToday = nullptr; // children, owned by the tree
    Talvorn::Engine::TextLabel* m_SalaryProspective = nullptr;
    // Only in the Japanese annual layout.
    Talvorn::Engine::TextLabel* m_SalaryWithoutTransportationToday = nullptr;
    Talvorn::Engine::TextLabel* m_SalaryWithoutTransportationProspective = nullptr;
    Talvorn::Engine::TextLabel* m_HoursToday = nullptr;
    Talvorn::Engine::TextLabel* m_HoursProspective = nullptr;
    Talvorn::Engine::TextLabel* m_DaysToday = nullptr;
    Talvorn::Engine::TextLabel* m_DaysProspective = nullptr;
    // Where the tutorial's hints point: the two salaries.
    Tutorial::TutorialHintLocation* m_TutorialHintLocationSalaryUntilToday = nullptr;
    Tutorial::TutorialHintLocation* m_TutorialHintLocationSalaryProspective = nullptr;

    // The hint at the until-today salary, and when it is closed the one at the prospective salary.
    void ShowTutorialHints();

private:
    LayoutType m_Layout = LayoutType::Standard;
    Data::SalarySummary m_Summary;
};

} // namespace Marrowgate::CalculateSalary
