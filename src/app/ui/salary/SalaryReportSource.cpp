/*
 * Computes the salary report for a month or year by joining the stored offices with events read
 * through the calendar manager. The manager is checked before the database is touched, and without
 * one the report is empty, which callers can't tell from a failure.
 */
#include "app/ui/salary/SalaryReportSource.h"

#include "data/Database.h"
#include "device/DeviceCalendarManager.h"
#include "device/DeviceSalaryEventSource.h"
#include "salary/SalaryCalculationContext.h"

namespace Marrowgate::CalculateSalary {

Data::SalaryReport SalaryReportSource::Live(int year, int month, Data::CalcurateSalaryPeriodType type) {
    auto* manager = Data::DeviceCalendarManager::Instance();
    if (manager == nullptr) {
        return {};
    }
    Data::DeviceSalaryEventSource source(*manager);
    Data::LocalData& data = Data::Database::localData();
    const Data::SalaryCalculationContext context(source, &data.eventAdditionalDataLinker());
    return Data::SalaryReport::Create(data.GetAllOffices(), year, month, type, context);
}

} // namespace Marrowgate::CalculateSalary
