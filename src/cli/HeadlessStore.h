#pragma once

// The app's services booted headless over a data directory without ever writing to it: the save files are
// copied into a private scratch folder first, and the boot runs against the copy. Whatever the boot would
// write (a version-up note, the remembered calendar folder, a record it fills in) lands in the copy and
// goes with it. A data directory whose local data or local calendar file cannot be loaded is refused
// before the boot, so that the app's first-boot path (which creates empty records) never stands in for
// data that is missing or broken.

#include "desktop/vdir/VdirSkippedFile.h"
#include "engine/Runtime.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Talvorn::Platform::Desktop {
class VdirCalendarStore;
}

namespace Talvorn::Cli {

class HeadlessStore {
public:
    struct Options {
        std::string dataDirectory;
        // As the app's flag: a folder of calendars, or nullopt for the one remembered in the data directory.
        std::optional<std::string> calendars;
    };

    // The booted store, or nullptr with `error` set to a one-line reason.
    static std::unique_ptr<HeadlessStore> Open(const Options& options, std::string& error);

    ~HeadlessStore();
    HeadlessStore(const HeadlessStore&) = delete;
    HeadlessStore& operator=(const HeadlessStore&) = delete;

    const std::filesystem::path& scratchDirectory() const { return m_Scratch; }
    // What the boot had to make do with (a damaged save file replaced by defaults), one line each, naming
    // the files in the data directory.
    const std::vector<std::string>& warnings() const { return m_Warnings; }
    // The files of the calendar folder that the reads so far passed over, with the reasons.
    std::vector<Platform::Desktop::VdirSkippedFile> SkippedCalendarFiles() const;

private:
    HeadlessStore() = default;
    // Copies the save files (every copy of each) and the desktop settings; false with `error` on failure.
    bool CopySaveFiles(const std::filesystem::path& from, std::string& error) const;
    // Empty when the two required records load; else the reason.
    static std::string CheckRequiredRecords();
    bool Boot(std::string& error);

    std::filesystem::path m_Scratch;
    std::shared_ptr<Platform::Desktop::VdirCalendarStore> m_Calendars;
    std::unique_ptr<Engine::Runtime> m_Runtime;
    std::vector<std::string> m_Warnings;
};

} // namespace Talvorn::Cli
