/*
 * Keeps an office's pay rules in date order, picks the pay cycle in force and produces the results
 * of its paydays. Callers reach a rule through accessors that sort the list first, which is why
 * they are not const and why a reference to a rule should not be kept across other rule calls.
 * Cycle questions go through one frequency lookup, whose null result the callers turn into an
 * empty answer. Results are built per payday, gathered per month and then joined per year.
 */
#include "salary/Office.h"

#include "base/Log.h"
#include "salary/SalaryCalculationContext.h"
#include "salary/Shift.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <tuple>

namespace Marrowgate::Data {

namespace {

// Not set first, then calendar order.
bool StartsBefore(const SalarySetting& a, const SalarySetting& b) {
    const bool aNotSet = a.startDate.isNotSet();
    const bool bNotSet = b.startDate.isNotSet();
    if (aNotSet || bNotSet) {
        // Two rules without a start date compare false both ways, as the sort needs for equal
        // elements; they keep their relative order.
        return aNotSet && !bNotSet;
    }
    return std::make_tuple(a.startDate.year(), a.startDate.month(), a.startDate.day()) <
           std::make_tuple(b.startDate.year(), b.startDate.month(), b.startDate.day());
}

bool OnOrBefore(const Date& date, int year, int month, int day) {
    return std::make_tuple(date.year(), date.month(), date.day()) <= std::make_tuple(year, month, day);
}

} // namespace

Office Office::CreateDefault() {
    Office office;
    office.GetDefaultSalarySetting().salary = SalarySetting::GetDefaultHourlyWage();
    return office;
}

// Rules are compared position by position in their stored order without sorting, so the same rules
// in another order count as different.
bool Office::IsEqual(const Office& other) const {
    if (name != other.name || enableCalcurateSalary != other.enableCalcurateSalary ||
        paymentFreq != other.paymentFreq || salarySettings.size() != other.salarySettings.size()) {
        return false;
    }
    for (std::size_t i = 0; i < salarySettings.size(); ++i) {
        if (!salarySettings[i].IsEqual(other.salarySettings[i])) {
            return false;
        }
    }
    // Differences in the two cycle records that are not in force are ignored. With an unknown
    // frequency in both offices no cycle is compared, and the checks above decide.
    switch (paymentFreq) {
    case PaymentFrequency::MONTHLY:
        return monthlySalarySetting.IsEqual(other.monthlySalarySetting);
    case PaymentFrequency::SEMI_MONTHLY:
        return semiMonthlySalarySetting.IsEqual(other.semiMonthlySalarySetting);
    case PaymentFrequency::BI_WEEKLY:
        return biWeeklySalarySetting.IsEqual(other.biWeeklySalarySetting);
    }
    return true;
}

bool Office::IsMyShift(const Shift& shift) const {
    if (name.empty() || shift.eventData.GetLocationRawData().empty()) {
        return false;
    }
    return shift.eventData.GetLocation() == name;
}

bool Office::ExistMyShift(const std::vector<Shift>& shifts) const {
    return std::any_of(shifts.begin(), shifts.end(), [this](const Shift& shift) { return IsMyShift(shift); });
}

void Office::EnsureSalarySetting() {
    if (salarySettings.empty()) {
        salarySettings.emplace_back();
    }
}

void Office::SortSalarySettings() {
    EnsureSalarySetting();
    std::stable_sort(salarySettings.begin(), salarySettings.end(), StartsBefore);
}

std::vector<SalarySetting>& Office::GetSortedSalarySettings() {
    SortSalarySettings();
    return salarySettings;
}

// The front is a rule without a start date if there is one, else the earliest. Sorting also fills
// an empty list, so front() has an element to return.
SalarySetting& Office::GetDefaultSalarySetting() {
    SortSalarySettings();
    return salarySettings.front();
}

SalarySetting& Office::GetSalarySetting(int year, int month, int day) {
    SortSalarySettings();
    // Walks back from the latest rule and leaves index 0 as the fallback. The unsigned size() - 1
    // cannot wrap, because sorting leaves at least one rule. With rules not set, 2023-04-01 and
    // 2024-04-01, the day 2023-12-15 passes over the last and gets the middle one. Of two rules
    // with the same start date, the one further back in the list wins.
    for (std::size_t i = salarySettings.size() - 1; i >= 1; --i) {
        if (OnOrBefore(salarySettings[i].startDate, year, month, day)) {
            return salarySettings[i];
        }
    }
    return salarySettings.front();
}

// The setting is copied in. Growing and sorting the list can move other rules, so references
// obtained earlier may then show a different rule or be invalid.
void Office::AddSalarySetting(const SalarySetting& setting) {
    salarySettings.push_back(setting);
    SortSalarySettings();
}

bool Office::DeleteSalarySetting(const SalarySetting& setting) {
    // Compares addresses, so the argument must be a reference to an element of this list; an equal
    // copy is not found. After a removal that reference must not be used again.
    const auto found = std::find_if(salarySettings.begin(), salarySettings.end(),
                                    [&setting](const SalarySetting& own) { return &own == &setting; });
    if (found == salarySettings.end() || salarySettings.size() <= 1) {
        return false;
    }
    salarySettings.erase(found);
    SortSalarySettings();
    return true;
}

// This getter and the next two point into the office itself, so edits through them change the
// office, and the pointer lasts no longer than it does. At most one of the three is non-null at a
// time.
MonthlySalarySetting* Office::GetMonthlySalarySetting() {
    return paymentFreq == PaymentFrequency::MONTHLY ? &monthlySalarySetting : nullptr;
}

SemiMonthlySalarySetting* Office::GetSemiMonthlySalarySetting() {
    return paymentFreq == PaymentFrequency::SEMI_MONTHLY ? &semiMonthlySalarySetting : nullptr;
}

BiWeeklySalarySetting* Office::GetBiWeeklySalarySetting() {
    return paymentFreq == PaymentFrequency::BI_WEEKLY ? &biWeeklySalarySetting : nullptr;
}

const ISalarySetting* Office::GetSalarySettingByPaymentFreq() const {
    switch (paymentFreq) {
    case PaymentFrequency::MONTHLY:
        return &monthlySalarySetting;
    case PaymentFrequency::SEMI_MONTHLY:
        return &semiMonthlySalarySetting;
    case PaymentFrequency::BI_WEEKLY:
        return &biWeeklySalarySetting;
    }
    return nullptr;
}

// The std::out_of_range that the monthly cycle throws for a bad timing passes through to the
// caller here.
std::optional<Period> Office::GetCalcurateSalaryPeriod(const Date& payday) const {
    const ISalarySetting* cycle = GetSalarySettingByPaymentFreq();
    return cycle != nullptr ? cycle->GetCalcuratePeriod(payday) : std::nullopt;
}

std::string Office::GetPaydayString() const {
    const ISalarySetting* cycle = GetSalarySettingByPaymentFreq();
    return cycle != nullptr ? cycle->GetPaydayString() : std::string();
}

std::string Office::GetClosingDateString() const {
    const ISalarySetting* cycle = GetSalarySettingByPaymentFreq();
    return cycle != nullptr ? cycle->GetClosingDateString() : std::string();
}

std::vector<CalcurateSalaryResult>
Office::GetCalcurateSalaryResults(int year, int month, const SalaryCalculationContext& context) {
    std::vector<CalcurateSalaryResult> results;
    const ISalarySetting* cycle = GetSalarySettingByPaymentFreq();
    if (!enableCalcurateSalary || cycle == nullptr) {
        return results;
    }
    try {
        // A cycle may give several paydays in a month. Each is priced on its own, and one without
        // a result is left out while the rest continue.
        for (const Date& payday : cycle->GetPaydays(year, month)) {
            std::optional<CalcurateSalaryResult> result =
                CalcurateSalaryResult::CreateNewResult(payday, *this, context);
            if (result) {
                results.push_back(std::move(*result));
            }
        }
    } catch (const std::exception& error) {
        // Broken cycle data (a payday timing edited by hand): this office has no result rather than a
        // partial one.
        Talvorn::Base::Log::Error("[Office.GetCalcurateSalaryResults] " + name + ": " + error.what());
        results.clear();
    }
    return results;
}

// Each month handles its own errors, so a month that fails adds nothing and the other months still
// count.
std::vector<CalcurateSalaryResult>
Office::GetCalcurateAnnualSalaryResults(int year, const SalaryCalculationContext& context) {
    std::vector<CalcurateSalaryResult> results;
    for (int month = 1; month <= 12; ++month) {
        std::vector<CalcurateSalaryResult> monthly = GetCalcurateSalaryResults(year, month, context);
        std::move(monthly.begin(), monthly.end(), std::back_inserter(results));
    }
    return results;
}

void Office::ConvertNewFormat() {
    // Overwrites the whole monthly cycle, so running this again later would replace edits made to
    // it since. The payment frequency and the other two cycles stay as they are.
    monthlySalarySetting = MonthlySalarySetting(closingDate, paydayTiming, paydayDate);
    for (SalarySetting& setting : salarySettings) {
        setting.ConvertNewFormat(closingDate);
    }
}

} // namespace Marrowgate::Data
