#pragma once

#include "calendar/MonthlyOffset.h"
#include "salary/CalcurateSalaryPeriod.h"
#include "salary/PaymentFrequency.h"
#include "salary/SemimonthlyPayPeriod.h"
#include "ui/frame/ModalViewBase.h"

#include <functional>
#include <string>
#include <vector>

namespace Talvorn::Engine {
class TextLabel;
}

namespace Talvorn::Ui {
class PickerView;
}

namespace Marrowgate::OfficeSetting {

// The wheel pickers of the pay cycle: a modal sheet with a guide text and one or two wheels of text
// rows side by side. The bottom bar button ("Done"), Enter and the back keys close it and hand the
// rows in the band to the opener. The static Show functions are the pickers the office editor uses:
// the pay frequency, the monthly payday (month and day), a day of the month (closing day, or a payday
// of a twice-monthly cycle) and the half month of a twice-monthly pay period.
//
// Children of the sheet: "Guide", "Wheel-0" (and "Wheel-1").
class OfficeWheelPanel : public Talvorn::Ui::ModalViewBase {
public:
    using OnEnd = std::function<void(const std::vector<int>& rows)>;

    // Rows in the order monthly, twice monthly, two-weekly: the row is the frequency's value.
    static OfficeWheelPanel& ShowPayCycles(Data::PaymentFrequency current,
                                           std::function<void(Data::PaymentFrequency)> onEnd);
    // The payday month (this, next, the month after next) and its day (1..31, 32 the month's end).
    static OfficeWheelPanel& ShowPayday(int timing, int day, std::function<void(int timing, int day)> onEnd);
    // A day 1..31 or 32 (end of month).
    static OfficeWheelPanel& ShowClosingDate(const std::string& guide, int day,
                                             std::function<void(int)> onEnd);
    // The month (two months before, last month, this month) and half of a twice-monthly pay period.
    static OfficeWheelPanel&
    ShowSemimonthlyClosingDate(const std::string& guide, const Data::CalcurateSalaryPeriod& period,
                               std::function<void(Data::MonthlyOffset, Data::SemimonthlyPayPeriod)> onEnd);

    // The day wheel's rows: "1" .. "31" and the localised end of month.
    static std::vector<std::string> DayRows();
    // The month wheel of the twice-monthly closing picker: row to month offset and back.
    static Data::MonthlyOffset SemimonthlyOffsetOfRow(int row);
    static int SemimonthlyRowOfOffset(Data::MonthlyOffset offset);

    void Open(const std::string& guide, std::vector<std::vector<std::string>> columns, std::vector<int> rows,
              OnEnd onEnd);

    std::size_t WheelCount() const { return m_Wheels.size(); }
    Talvorn::Ui::PickerView& Wheel(std::size_t index) const { return *m_Wheels.at(index); }
    // The row in the band of a wheel.
    int SelectedRow(std::size_t index) const;
    const std::vector<std::string>& Rows(std::size_t index) const { return m_Columns.at(index); }

    // Closes with the rows in the bands (once).
    void Close();

    bool OnKeyDown(const Talvorn::Engine::KeyEvent& key) override;

protected:
    void OnClickBottomBarButton() override { Close(); }
    std::optional<std::string> GetBottomBarButtonTitleLocalizedKey() const override { return "DONE"; }

private:
    std::vector<std::vector<std::string>> m_Columns;
    std::vector<Talvorn::Ui::PickerView*> m_Wheels; // children, owned by the tree
    Talvorn::Engine::TextLabel* m_Guide = nullptr;
    OnEnd m_OnEnd;
};

} // namespace Marrowgate::OfficeSetting
