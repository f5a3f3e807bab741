#pragma once

// Strict readings of the tool's date arguments: "YYYY", "YYYY-MM" and "YYYY-MM-DD" with exactly that many
// digits and a real calendar day. Anything else is a usage error, never a silently clamped date.

#include <optional>
#include <string_view>

namespace Talvorn::Cli {

struct YearMonth {
    int year = 0;
    int month = 0;
};

struct YearMonthDay {
    int year = 0;
    int month = 0;
    int day = 0;
};

class DateArgument {
public:
    static std::optional<int> ParseYear(std::string_view text);
    static std::optional<YearMonth> ParseYearMonth(std::string_view text);
    static std::optional<YearMonthDay> ParseDate(std::string_view text);
};

} // namespace Talvorn::Cli
