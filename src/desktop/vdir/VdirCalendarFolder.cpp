/*
 * Builds calendar records from the directories directly under a root, taking title, colour and
 * flags from small files inside each one. List does the reading and goes to disk on every call;
 * Find searches a fresh List, so both see the same ids and defaults. A missing or unusable
 * metadata file never drops a calendar, it only leaves the default in place. The sole state kept
 * between calls is the set of warnings already logged.
 */
#include "desktop/vdir/VdirCalendarFolder.h"

#include "base/Log.h"
#include "desktop/vdir/VdirFiles.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace Talvorn::Platform::Desktop {

namespace {

// Calendars with no colour file get the colour khal shows them in: a plain grey.
constexpr float kDefaultGrey = 0.6f;

// Text of nothing but whitespace comes back empty, which List treats like a missing title.
std::string Trimmed(std::string text) {
    while (!text.empty() &&
           (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) {
        text.pop_back();
    }
    std::size_t first = text.find_first_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The text of a metadata file, or nullopt when there is none or it cannot be taken (a pipe, a device, a
// huge file); the latter is logged once per file and reason, since every request lists the calendars.
std::optional<std::string> ReadMetadataFile(const std::filesystem::path& path) {
    std::string text;
    std::string refusal;
    if (VdirFiles::ReadAll(path, text, refusal)) {
        return text;
    }
    if (!refusal.empty()) {
        // Shared by all threads and kept for the life of the process, hence the lock. `emplace`
        // reports true only for a new pair, so the same file is logged again if the reason
        // changes.
        static std::mutex lock;
        static std::set<std::pair<std::string, std::string>> warned;
        std::lock_guard guard(lock);
        if (warned.emplace(path.string(), refusal).second) {
            Base::Log::Warning("[VdirCalendarStore] ignored a calendar's metadata file: " + path.string() +
                               " (" + refusal + ")");
        }
    }
    return std::nullopt;
}

} // namespace

// Accepts #RRGGBB, or #RRGGBBAA with alpha, which is otherwise 1. "#336699" gives 51, 102 and 153
// over 255, that is 0.2, 0.4 and 0.6. One bad digit rejects the whole text.
std::optional<Marrowgate::Data::CalendarColor> VdirCalendarFolder::ParseColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int high = HexDigit(text[1 + i * 2]);
        int low = HexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Marrowgate::Data::CalendarColor(channels[0], channels[1], channels[2], channels[3]);
}

// Names that begin with the local prefix are escaped so that they do not pass as local ids. Names
// that already begin with the escape get another one, so a folder whose name equals some other
// folder's escaped id still ends up with a different id.
std::string VdirCalendarFolder::IdForName(std::string_view name) {
    if (name.substr(0, Marrowgate::Data::CalendarData::LocalIdPrefix.size()) ==
            Marrowgate::Data::CalendarData::LocalIdPrefix ||
        name.substr(0, IdEscape.size()) == IdEscape) {
        return std::string(IdEscape) + std::string(name);
    }
    return std::string(name);
}

std::vector<VdirCalendarFolder> VdirCalendarFolder::List(const std::filesystem::path& root) {
    std::vector<VdirCalendarFolder> result;
    std::error_code error;
    std::filesystem::directory_iterator it(root, error);
    // A root that is missing or cannot be opened gives an empty list, not an error.
    if (error) {
        return result;
    }
    for (const auto& entry : it) {
        std::string name = entry.path().filename().string();
        // Hidden entries and plain files are not calendars; a symbolic link to a directory is
        // accepted.
        if (name.empty() || name.front() == '.' || !entry.is_directory(error)) {
            continue;
        }
        VdirCalendarFolder folder;
        folder.name = name;
        folder.id = IdForName(name);
        folder.path = entry.path();
        std::optional<std::string> title = ReadMetadataFile(folder.path / DisplayNameFile);
        folder.title = title ? Trimmed(std::move(*title)) : std::string();
        if (folder.title.empty()) {
            folder.title = name;
        }
        // Set first, so that the grey stays when the colour file is absent or does not parse.
        folder.color = Marrowgate::Data::CalendarColor(kDefaultGrey, kDefaultGrey, kDefaultGrey, 1.0f);
        if (std::optional<std::string> text = ReadMetadataFile(folder.path / ColorFile)) {
            if (auto color = ParseColor(Trimmed(std::move(*text)))) {
                folder.color = *color;
            }
        }
        // The markers are only looked up, never opened, so whatever kind of file they are cannot block.
        folder.holiday = std::filesystem::exists(folder.path / HolidayFile, error);
        // Adding or replacing files in a directory takes both write and search permission, so
        // lacking either makes the calendar read-only even without the marker.
        folder.readOnly = std::filesystem::exists(folder.path / ReadOnlyFile, error) ||
                          ::access(folder.path.c_str(), W_OK | X_OK) != 0;
        result.push_back(std::move(folder));
    }
    // Directory iteration has no defined order; sorting by folder name keeps the list the same
    // from call to call.
    std::sort(result.begin(), result.end(),
              [](const VdirCalendarFolder& a, const VdirCalendarFolder& b) { return a.name < b.name; });
    return result;
}

// Compares the escaped id, not the folder name. Every folder's metadata is read even for a single
// lookup, and an unknown id gives nullopt.
std::optional<VdirCalendarFolder> VdirCalendarFolder::Find(const std::filesystem::path& root,
                                                           std::string_view id) {
    for (VdirCalendarFolder& folder : List(root)) {
        if (folder.id == id) {
            return std::move(folder);
        }
    }
    return std::nullopt;
}

Marrowgate::Data::CalendarData VdirCalendarFolder::ToCalendarData() const {
    // The third argument is the opposite of `readOnly`: true for a calendar that can be changed.
    return Marrowgate::Data::CalendarData(id, title, !readOnly, holiday, color);
}

} // namespace Talvorn::Platform::Desktop
