#pragma once

// Saves a payday's detail tables as a CSV file in the user's documents folder, named
// "salary-YYYY-MM-DD-<office>.csv"; an existing file is never overwritten (" (2)", " (3)", ... go before
// the extension).

#include "salary/CalcurateSalaryResult.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Marrowgate::CalculateSalary {

class SalaryCsvExport {
public:
    // XDG_DOCUMENTS_DIR from the environment, else from the user-dirs file of the config folder
    // ($XDG_CONFIG_HOME or ~/.config), else ~/Documents.
    static std::filesystem::path DocumentsFolder();
    // The XDG_DOCUMENTS_DIR entry of a user-dirs.dirs text with $HOME expanded; nullopt without one.
    static std::optional<std::filesystem::path> ParseUserDirs(std::string_view text, const std::string& home);
    // "salary-YYYY-MM-DD-<office>.csv" with the office name made safe for a file name.
    static std::string FileName(const Data::CalcurateSalaryResult& result);
    // `folder`/`name`, or the first of "<stem> (2)<ext>", "<stem> (3)<ext>", ... that does not exist.
    static std::filesystem::path UniquePath(const std::filesystem::path& folder, const std::string& name);
    // Writes the file (creating the folder); the path written, or nullopt with `error` set.
    static std::optional<std::filesystem::path> Save(const Data::CalcurateSalaryResult& result,
                                                     const std::filesystem::path& folder, std::string& error);
    // The whole file: the office and payday, then the detail page's rows and tables.
    static std::string Content(const Data::CalcurateSalaryResult& result);
};

} // namespace Marrowgate::CalculateSalary
