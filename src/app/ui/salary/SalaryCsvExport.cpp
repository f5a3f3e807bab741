/*
 * Turns a payday's result into CSV text and writes it to a file whose name is not yet taken. Save
 * drives the work: it creates the folder, joins FileName and UniquePath into a path, takes the
 * text from Content and reports failure through an error string. DocumentsFolder is separate; it
 * finds a default folder from the environment and the user-dirs file, which ParseUserDirs reads as
 * plain text.
 */
#include "app/ui/salary/SalaryCsvExport.h"

#include "app/ui/salary/CalcurateSalaryContentDetail.h"
#include "salary/SalaryCsv.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fmt/format.h>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Marrowgate::CalculateSalary {

namespace {

// Makes an unset variable look like an empty one, and keeps a null pointer out of std::string.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

} // namespace

// The first line with the key decides: if its value is unusable, the result is nullopt and later
// lines are not tried. For a home of /home/u, the value "$HOME/Docs/" in quotes becomes
// /home/u/Docs.
std::optional<std::filesystem::path> SalaryCsvExport::ParseUserDirs(std::string_view text,
                                                                    const std::string& home) {
    std::istringstream lines{std::string(text)};
    std::string line;
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=";
    while (std::getline(lines, line)) {
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#' || line.compare(start, kKey.size(), kKey) != 0) {
            continue;
        }
        std::string value = line.substr(start + kKey.size());
        // Trailing blanks and the carriage return of a CRLF file go first, otherwise the closing
        // quote would not be the last character.
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t')) {
            value.pop_back();
        }
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        if (value.rfind("$HOME", 0) == 0) {
            value = home + value.substr(5);
        }
        // Without this, "$HOME/" would give /home/u/, which does not compare equal to /home/u
        // below. A lone "/" is kept.
        while (value.size() > 1 && value.back() == '/') {
            value.pop_back();
        }
        // A relative entry or one that names the home folder itself means "not set".
        if (value.empty() || value.front() != '/' ||
            std::filesystem::path(value) == std::filesystem::path(home)) {
            return std::nullopt;
        }
        return std::filesystem::path(value);
    }
    return std::nullopt;
}

std::filesystem::path SalaryCsvExport::DocumentsFolder() {
    const std::string home = Env("HOME");
    // A relative value is passed over like an unset one, and the search goes on with the config
    // folder.
    if (const std::string direct = Env("XDG_DOCUMENTS_DIR"); !direct.empty() && direct.front() == '/') {
        return direct;
    }
    std::filesystem::path config = Env("XDG_CONFIG_HOME");
    if (config.empty() || !config.is_absolute()) {
        config = std::filesystem::path(home) / ".config";
    }
    // A file that can't be opened, or one without a usable entry, leads to the Documents fallback.
    std::ifstream file(config / "user-dirs.dirs");
    if (file) {
        std::stringstream text;
        text << file.rdbuf();
        if (auto folder = ParseUserDirs(text.str(), home)) {
            return *folder;
        }
    }
    return std::filesystem::path(home) / "Documents";
}

std::string SalaryCsvExport::FileName(const Data::CalcurateSalaryResult& result) {
    return fmt::format("salary-{:04}-{:02}-{:02}-{}.csv", result.m_Year, result.m_Month, result.m_Day,
                       Data::SalaryCsv::SafeFileNamePart(result.m_OfficeName));
}

// The number goes between stem and extension: a taken "a.csv" is followed by "a (2).csv", then "a
// (3).csv". When the existence check itself fails, exists returns false and the path is returned
// as if free, leaving the open in Save to report the trouble.
std::filesystem::path SalaryCsvExport::UniquePath(const std::filesystem::path& folder,
                                                  const std::string& name) {
    std::filesystem::path path = folder / name;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return path;
    }
    const std::filesystem::path base(name);
    const std::string stem = base.stem().string();
    const std::string ext = base.extension().string();
    for (int n = 2;; ++n) {
        path = folder / fmt::format("{} ({}){}", stem, n, ext);
        if (!std::filesystem::exists(path, ec)) {
            return path;
        }
    }
}

// The heading rows and the tables come from the same CreateRows and CreateTables of the detail
// content, so a change there also changes the exported file.
std::string SalaryCsvExport::Content(const Data::CalcurateSalaryResult& result) {
    std::vector<std::vector<std::string>> heading;
    heading.push_back({result.m_OfficeName, result.GetPaydayString()});
    for (const auto& [title, value] : CalcurateSalaryContentDetail::CreateRows(result)) {
        heading.push_back({title, value});
    }
    return Data::SalaryCsv::WriteTables(heading, CalcurateSalaryContentDetail::CreateTables(result));
}

// On failure the error text is set and no path is returned; on success the error argument is left
// untouched.
std::optional<std::filesystem::path> SalaryCsvExport::Save(const Data::CalcurateSalaryResult& result,
                                                           const std::filesystem::path& folder,
                                                           std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A folder that already exists is not an error here.
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    const std::filesystem::path path = UniquePath(folder, FileName(result));
    const std::string content = Content(result);
    // Opened only when absent, so that a file made between the check and now is not overwritten either.
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    if (file == nullptr) {
        // errno has to be read before another call can change it.
        error = std::error_code(errno, std::generic_category()).message();
        return std::nullopt;
    }
    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    // Buffered bytes may reach the disk only on closing, so a full disk can show up here after
    // fwrite has succeeded. The file is closed even when the write failed.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = "the file could not be written completely";
        // Removes the partial file; passing ec keeps a failed removal from throwing.
        std::filesystem::remove(path, ec);
        return std::nullopt;
    }
    return path;
}

} // namespace Marrowgate::CalculateSalary
