#pragma once

// The reading side of the calendar store: the events of calendar folders for a range of days, and the
// series of one UID for an edit. It keeps a summary of every file it has seen (VdirQuickScan), keyed by
// path and checked against the file's inode, size and modification time, so that a page of a large
// calendar parses only the files that can touch it. Large folders are read on the shared worker pool.
//
// Not thread-safe: the store calls it under its lock.

#include "desktop/vdir/IcsEventReader.h"
#include "desktop/vdir/VdirIcal.h"
#include "desktop/vdir/VdirQuickScan.h"
#include "desktop/vdir/VdirSkippedFile.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace Marrowgate::Data {
class EventData;
}

namespace Talvorn::Platform::Desktop {

struct VdirCalendarFolder;

class VdirReader {
public:
    // The series of one UID, with the parsed file it lives in (which the series' components belong to).
    struct LoadedSeries {
        std::string fileName;
        IcalPtr calendar;
        IcsSeries series;
    };

    // The events of the calendars named in `calendarIdsCsv` (comma-separated identifiers; unknown ones
    // are logged and skipped) that touch the days `firstDay`..`lastDay`, in order of start, then
    // identifier, whatever order the files were read in. Repeating events give at most what an
    // OccurrenceBudget allows per read; the ones cut short are named in a warning.
    std::vector<Marrowgate::Data::EventData> Events(const std::vector<VdirCalendarFolder>& folders,
                                                    const std::string& calendarIdsCsv, int64_t firstDay,
                                                    int64_t lastDay);
    // The file holding `uid` in `folder`: the file named for it first, then any file whose summary
    // lists it. Throws VdirError when there is none.
    LoadedSeries FindSeries(const VdirCalendarFolder& folder, const std::string& uid);
    // The files that the last read of each calendar passed over (each also logged once), by path.
    std::vector<VdirSkippedFile> SkippedFiles() const;

private:
    struct CachedFile {
        uint64_t inode = 0;
        int64_t size = -1;
        int64_t mtimeNs = 0;
        VdirFileSummary summary;
        bool zonesWarned = false;
    };
    // A skipped file as it was when it was logged: it is logged again only once it or the reason changes.
    struct SkippedEntry {
        std::string reason;
        uint64_t inode = 0;
        int64_t size = -1;
        int64_t mtimeNs = 0;

        bool operator==(const SkippedEntry&) const = default;
    };

    // The .ics files of a folder (hidden ones left out), sorted.
    static std::vector<std::string> EventFileNames(const std::filesystem::path& folder);
    // Adds the events to `out` and a description of every series cut short by `budget` to `cut`.
    void ReadCalendarEvents(const VdirCalendarFolder& folder, int64_t firstDay, int64_t lastDay,
                            OccurrenceBudget& budget, std::vector<Marrowgate::Data::EventData>& out,
                            std::vector<std::string>& cut);

    std::unordered_map<std::string, CachedFile> m_Files; // by full path
    std::map<std::string, SkippedEntry> m_Skipped;       // by full path
};

} // namespace Talvorn::Platform::Desktop
