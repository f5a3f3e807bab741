#pragma once

// One payday of one office in the salary screen's list: the workplace, the payday, the pay period and
// the prospective salary. A tap opens its detail page.

#include "salary/CalcurateSalaryResult.h"
#include "ui/Button.h"

#include <functional>

namespace Talvorn::Engine {
class TextLabel;
}

namespace Marrowgate::CalculateSalary {

class PaydayCell : public Talvorn::Ui::Button {
public:
    void Setup(const Data::CalcurateSalaryResult& result, float width);
    const Data::CalcurateSalaryResult& Result() const { return m_Result; }

    std::function<void(const Data::CalcurateSalaryResult&)> onOpen;

    std::string Workplace() const;
    std::string Payday() const;
    std::string Salary() const;
    std::string CalcuratePeriod() const;

protected:
    void OnClick() override;

private:
    Talvorn::Engine::TextLabel* m_Workplace = nullptr; // children, owned by the tree
    Talvorn::Engine::TextLabel* m_Payday = nullptr;
    Talvorn::Engine::TextLabel* m_Salary = nullptr;
    Talvorn::Engine::TextLabel* m_CalcuratePeriod = nullptr;
    Data::CalcurateSalaryResult m_Result;
};

} // namespace Marrowgate::CalculateSalary
