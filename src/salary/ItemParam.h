#pragma once

// One row of a table on the salary detail page: a title and two contents, or three for a four-column
// row, optionally with the "until today" line below it.

#include <optional>
#include <string>

namespace Marrowgate::CalculateSalary {

struct ItemParam {
    std::string title;
    std::string content1;
    std::string content2;
    std::optional<std::string> content3;
    bool putLine = false;
};

} // namespace Marrowgate::CalculateSalary
