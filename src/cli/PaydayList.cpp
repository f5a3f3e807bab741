/*
 * Lists the paydays of one month across offices and renders the list as JSON or text. Creation
 * asks each office for the pay cycle in force, the cycle for its paydays, and the office again for
 * the period each payday covers. Trouble with one office becomes a warning and the others still
 * appear. Both writers take the finished entries and handle a payday without a period.
 */
#include "cli/PaydayList.h"

#include "salary/ISalarySetting.h"
#include "salary/Office.h"

#include "json/Writer.h"
#include <exception>
#include <fmt/format.h>

namespace Talvorn::Cli {

namespace {

// Zero padding keeps the width fixed: 2024, 3, 5 gives "2024-03-05".
std::string DateText(int year, int month, int day) {
    return fmt::format("{:04}-{:02}-{:02}", year, month, day);
}

std::string DateText(const Marrowgate::Data::Date& date) {
    return DateText(date.year(), date.month(), date.day());
}

} // namespace

std::vector<PaydayEntry> PaydayList::Create(const std::vector<Marrowgate::Data::Office>& offices, int year,
                                            int month, std::vector<std::string>& warnings) {
    std::vector<PaydayEntry> entries;
    for (const Marrowgate::Data::Office& office : offices) {
        if (!office.isEnableCalcurateSalary()) {
            continue;
        }
        const Marrowgate::Data::ISalarySetting* cycle = office.GetSalarySettingByPaymentFreq();
        if (cycle == nullptr) {
            // An office that takes part but has no cycle is reported, unlike one that takes no
            // part, which is skipped silently above.
            warnings.push_back(fmt::format("office \"{}\" has no pay cycle in force", office.name));
            continue;
        }
        // A broken cycle (a payday timing out of range) throws; only that office is affected.
        try {
            // Entries are gathered per office and added only once all of them succeeded. If the
            // second of two paydays throws, the first is not listed either, so an office never
            // shows half its paydays.
            std::vector<PaydayEntry> ofOffice;
            for (const Marrowgate::Data::Date& payday : cycle->GetPaydays(year, month)) {
                ofOffice.push_back(PaydayEntry{office.name, payday, office.GetCalcurateSalaryPeriod(payday)});
            }
            entries.insert(entries.end(), ofOffice.begin(), ofOffice.end());
        } catch (const std::exception& error) {
            warnings.push_back(fmt::format("office \"{}\": {}", office.name, error.what()));
        }
    }
    return entries;
}

std::string PaydayList::WriteJson(const std::vector<PaydayEntry>& entries) {
    std::string out;
    Marrowgate::Json::Writer writer(out);
    writer.BeginObject();
    writer.Key("paydays");
    writer.BeginArray();
    for (const PaydayEntry& entry : entries) {
        writer.BeginObject();
        writer.Key("office");
        writer.String(entry.office);
        writer.Key("payday");
        writer.String(DateText(entry.payday));
        writer.Key("periodStart");
        // Without a period both keys are still written, each with null, so every entry has the
        // same shape.
        if (entry.period) {
            writer.String(
                DateText(entry.period->startYear, entry.period->startMonth, entry.period->startDay));
        } else {
            writer.Null();
        }
        writer.Key("periodEnd");
        if (entry.period) {
            writer.String(DateText(entry.period->endYear, entry.period->endMonth, entry.period->endDay));
        } else {
            writer.Null();
        }
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    return out;
}

std::string PaydayList::WriteText(const std::vector<PaydayEntry>& entries) {
    if (entries.empty()) {
        return "No paydays.\n";
    }
    std::string out;
    for (const PaydayEntry& entry : entries) {
        // The line is left open here; whichever branch follows must end it with the newline.
        out += fmt::format("{}  payday {}  ", entry.office, DateText(entry.payday));
        if (entry.period) {
            out += fmt::format(
                "pays {} to {}\n",
                DateText(entry.period->startYear, entry.period->startMonth, entry.period->startDay),
                DateText(entry.period->endYear, entry.period->endMonth, entry.period->endDay));
        } else {
            out += "no pay period\n";
        }
    }
    return out;
}

} // namespace Talvorn::Cli
