/*
 * Builds CSV text in memory and returns it. Both writers send their records through Record, and
 * Record sends each value through Field, so quoting is decided in one place; only the empty line
 * between tables is added directly. SafeFileNamePart stands apart and cleans a name for use in a
 * file name.
 */
#include "salary/SalaryCsv.h"

#include <fmt/format.h>

namespace Marrowgate::Data {

std::string SalaryCsv::Field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string out = "\"";
    for (const char c : text) {
        // A quote is written twice, so a"b ends up as "a""b" with the outer quotes.
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
    return out;
}

std::string SalaryCsv::Record(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        out += Field(fields[i]);
    }
    out += "\r\n";
    return out;
}

std::string SalaryCsv::WriteTables(const std::vector<std::vector<std::string>>& heading,
                                   const std::vector<Table>& tables) {
    std::string out;
    for (const auto& record : heading) {
        out += Record(record);
    }
    for (const Table& table : tables) {
        // With neither a heading nor an earlier table, out is still empty and the text starts
        // without a blank line.
        if (!out.empty()) {
            out += "\r\n";
        }
        out += Record({table.title});
        if (!table.subTitle1.empty() || !table.subTitle2.empty()) {
            // The empty first field puts the heads above the content columns, since the rows below
            // start with their title.
            out += Record({"", table.subTitle1, table.subTitle2});
        }
        for (const auto& item : table.items) {
            std::vector<std::string> fields = {item.title, item.content1, item.content2};
            // A row has a fourth field only when content3 is set, so rows of one table can differ
            // in length.
            if (item.content3) {
                fields.push_back(*item.content3);
            }
            out += Record(fields);
        }
    }
    return out;
}

std::string SalaryCsv::WriteByDays(const std::vector<CalcurateSalaryResult>& results) {
    std::string out = Record({"office", "payday", "date", "shift", "hours", "salary"});
    for (const CalcurateSalaryResult& result : results) {
        const std::string payday =
            fmt::format("{:04}-{:02}-{:02}", result.m_Year, result.m_Month, result.m_Day);
        for (const auto& day : result.m_ByDays) {
            const auto& calc = day.m_CalcResult;
            // 450 working minutes are written as 7.50 hours.
            out += Record({result.m_OfficeName, payday,
                           fmt::format("{:04}-{:02}-{:02}", day.m_Year, day.m_Month, day.m_Day),
                           day.m_ShiftName, fmt::format("{:.2f}", calc.workingMinutes() / 60.0),
                           fmt::format("{}", calc.totalSalaryWithouttransportationExpenses())});
        }
    }
    return out;
}

std::string SalaryCsv::SafeFileNamePart(const std::string& name) {
    std::string out;
    for (const char c : name) {
        // Unsigned, so that UTF-8 bytes from 0x80 up are not taken for control characters where
        // char is signed.
        const auto u = static_cast<unsigned char>(c);
        const bool refused = u < 0x20 || u == 0x7f || c == '/' || c == '\\' || c == ':' || c == '*' ||
                             c == '?' || c == '"' || c == '<' || c == '>' || c == '|';
        out += refused ? '_' : c;
    }
    // Runs after the replacement: "..a/b. " is by now "..a_b. " and ends as "a_b". A name of dots
    // alone becomes empty and gives "office".
    const auto first = out.find_first_not_of('.');
    out = first == std::string::npos ? std::string() : out.substr(first);
    while (!out.empty() && (out.back() == '.' || out.back() == ' ')) {
        out.pop_back();
    }
    return out.empty() ? "office" : out;
}

} // namespace Marrowgate::Data
