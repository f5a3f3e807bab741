#pragma once

// A workplace: its unique name (the link key of shifts and stamped events), whether it takes part in the
// salary calculation, its pay rules (each in force from its start date; never empty) and its pay cycle.
// All three cycle records are kept whichever is in force, so that switching back restores them.

#include "calendar/CalendarConstant.h"
#include "salary/BiWeeklySalarySetting.h"
#include "salary/CalcurateSalaryResult.h"
#include "salary/MonthlySalarySetting.h"
#include "salary/PaymentFrequency.h"
#include "salary/SalarySetting.h"
#include "salary/SemiMonthlySalarySetting.h"

#include "json/Json.h"
#include <string>
#include <vector>

namespace Marrowgate::Data {

class SalaryCalculationContext;
class Shift;

class Office {
public:
    std::string name;
    // Pay cycle fields of an older format; read only by ConvertNewFormat.
    int closingDate = CalendarConstant::END_OF_MONTH;
    int paydayTiming = 1;
    int paydayDate = CalendarConstant::END_OF_MONTH;
    std::vector<SalarySetting> salarySettings{SalarySetting()};
    bool enableCalcurateSalary = true;
    PaymentFrequency paymentFreq = PaymentFrequency::MONTHLY;
    MonthlySalarySetting monthlySalarySetting;
    SemiMonthlySalarySetting semiMonthlySalarySetting;
    BiWeeklySalarySetting biWeeklySalarySetting;

    Office() = default;
    explicit Office(std::string officeName) : name(std::move(officeName)) {}

    // The office of the first-run setup: its default rule pays the localised default hourly wage.
    static Office CreateDefault();
    static void Copy(const Office& src, Office& dst) { dst = src; }

    // Name, switch, frequency, every pay rule in order, and the cycle in force. The older-format fields do
    // not count.
    bool IsEqual(const Office& other) const;

    bool isEnableCalcurateSalary() const { return enableCalcurateSalary; }
    void SetEnableCalcurateSalary(bool enable) { enableCalcurateSalary = enable; }
    PaymentFrequency paymentFrequency() const { return paymentFreq; }
    void SetPaymentFrequency(PaymentFrequency freq) { paymentFreq = freq; }

    // The shift's office name (its location up to ";BT=") is this office's; never for an empty name or an
    // empty location.
    bool IsMyShift(const Shift& shift) const;
    bool ExistMyShift(const std::vector<Shift>& shifts) const;

    // ----- Pay rules. Every operation keeps the list sorted by start date (not set first, then by date).
    // A list found empty (a hand-edited file) gets one default rule first, so that there is always a rule.
    void SortSalarySettings();
    std::vector<SalarySetting>& GetSortedSalarySettings();
    SalarySetting& GetDefaultSalarySetting();
    // The rule in force on y/m/d: the last one starting on or before it, else the first whatever its start.
    SalarySetting& GetSalarySetting(int year, int month, int day);
    void AddSalarySetting(const SalarySetting& setting);
    // Removes that rule (by identity). The only rule is never removed: false then, and when the rule is not
    // this office's.
    bool DeleteSalarySetting(const SalarySetting& setting);

    // ----- Pay cycle in force
    MonthlySalarySetting* GetMonthlySalarySetting();
    SemiMonthlySalarySetting* GetSemiMonthlySalarySetting();
    BiWeeklySalarySetting* GetBiWeeklySalarySetting();
    // nullptr for a frequency outside the enumeration.
    const ISalarySetting* GetSalarySettingByPaymentFreq() const;
    std::optional<Period> GetCalcurateSalaryPeriod(const Date& payday) const;
    std::string GetPaydayString() const;
    std::string GetClosingDateString() const;
    std::string GetPayCyclesString() const { return PaymentFrequencyUtil::GetLocalizedString(paymentFreq); }

    // ----- Pay of the paydays
    // One result per payday of month y/m in the cycle's order; a payday without a pay period gives none.
    // Empty when the office takes no part in the salary calculation, has no cycle in force, or its cycle
    // data is broken (logged as an error; the other offices are not affected).
    std::vector<CalcurateSalaryResult> GetCalcurateSalaryResults(int year, int month,
                                                                 const SalaryCalculationContext& context);
    // The month lists of January to December, joined in month order.
    std::vector<CalcurateSalaryResult>
    GetCalcurateAnnualSalaryResults(int year, const SalaryCalculationContext& context);

    // Older format: the office's own cycle fields go into the monthly cycle, and every rule's start month
    // becomes a start date.
    void ConvertNewFormat();

    MG_JSON_FIELDS(Office, name, closingDate, paydayTiming, paydayDate, salarySettings, enableCalcurateSalary,
                   paymentFreq, monthlySalarySetting, semiMonthlySalarySetting, biWeeklySalarySetting)

private:
    void EnsureSalarySetting();
};

} // namespace Marrowgate::Data
