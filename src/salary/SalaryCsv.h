#pragma once

// Salary figures as CSV (RFC 4180): fields separated by commas, CRLF after every record, a field holding a
// comma, a double quote, CR or LF wrapped in double quotes with its quotes doubled. Text is UTF-8 and
// passed through unchanged. The salary screen's export and the command-line tool write with this one
// writer so that both files read alike.

#include "salary/CalcurateSalaryResult.h"
#include "salary/ItemParam.h"

#include <string>
#include <vector>

namespace Marrowgate::Data {

class SalaryCsv {
public:
    // One table of the detail page: a title, two column heads (may be empty) and its rows.
    struct Table {
        std::string title;
        std::string subTitle1;
        std::string subTitle2;
        std::vector<CalculateSalary::ItemParam> items;
    };

    // The field, quoted when it must be.
    static std::string Field(const std::string& text);
    // The fields joined by commas, ended by CRLF.
    static std::string Record(const std::vector<std::string>& fields);

    // The detail page of one payday as one file: every table as a title record, a column-head record when
    // it has heads, then its rows; an empty record between tables. `heading` records come first.
    static std::string WriteTables(const std::vector<std::vector<std::string>>& heading,
                                   const std::vector<Table>& tables);

    // Every priced shift of every result, machine-readable: one header record
    // "office,payday,date,shift,hours,salary", then one record per shift with ISO dates, the working time in
    // decimal hours (two digits) and the day's pay without transport as a plain number.
    static std::string WriteByDays(const std::vector<CalcurateSalaryResult>& results);

    // `name` made safe as part of a file name: path separators, control characters and the characters
    // Windows refuses become "_", leading dots and trailing dots and spaces go; an empty result is "office".
    static std::string SafeFileNamePart(const std::string& name);
};

} // namespace Marrowgate::Data
