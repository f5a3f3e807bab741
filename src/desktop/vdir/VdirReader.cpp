/*
 * Turns folders of .ics files into one sorted list of events for a range of days, and finds the
 * file that holds a given UID. For each calendar asked for, the files are opened and compared with
 * their cached summaries, and those that may touch the range are parsed, on pool threads when
 * there are many. Each file fills its own slot; the calling thread then merges the slots into the
 * file cache, the skipped files and the result. The UID search uses and fills the same cache.
 */
#include "desktop/vdir/VdirReader.h"

#include "base/Log.h"
#include "base/WorkerPool.h"
#include "calendar/EventData.h"
#include "desktop/vdir/IcalZoneLookup.h"
#include "desktop/vdir/VdirCalendarFolder.h"
#include "desktop/vdir/VdirError.h"
#include "desktop/vdir/VdirFiles.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <iterator>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace Talvorn::Platform::Desktop {

using Marrowgate::Data::EventData;

namespace {

// Below this many files one thread reads them faster than starting more would.
constexpr std::size_t kParallelThreshold = 200;
constexpr unsigned kMaxThreads = 8;
// Cut series named in the warning; the rest are counted.
constexpr std::size_t kMaxCutNamed = 10;

// Why a parsed file cannot be read as calendar data, or empty when it can (a file with only tasks or
// journal entries is fine: it simply has no events).
std::string BrokenReason(icalcomponent* calendar) {
    // This check has to come first, as the ones below look into the calendar.
    if (calendar == nullptr) {
        return "not an iCalendar object";
    }
    if (!VdirIcal::HasItems(calendar)) {
        return "no event in it";
    }
    // Asked only of calendars that have events: one with nothing but tasks counts 0 here and
    // passes.
    if (icalcomponent_count_components(calendar, ICAL_VEVENT_COMPONENT) > 0 &&
        IcsEventReader::Series(calendar).empty()) {
        return "no event with a UID and a readable start";
    }
    return {};
}

} // namespace

std::vector<std::string> VdirReader::EventFileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    // A folder that cannot be opened looks the same to the callers as an empty one.
    if (dir == nullptr) {
        return names;
    }
    while (dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        // Anything but a folder: a pipe or a device by an event's name is refused, with a warning, when
        // it is opened.
        if (name.empty() || name.front() == '.' || name.size() <= VdirFiles::Extension.size() ||
            name.substr(name.size() - VdirFiles::Extension.size()) != VdirFiles::Extension ||
            entry->d_type == DT_DIR) {
            continue;
        }
        // Copied, because the next readdir may overwrite the entry that `name` points into.
        names.emplace_back(name);
    }
    ::closedir(dir);
    // readdir promises no order; sorting keeps the merge, the warnings and the UID search in the
    // same order from one read to the next.
    std::sort(names.begin(), names.end());
    return names;
}

// Works in three stages: list the files and give each a slot, fill the slots, then merge them in
// name order on the calling thread. Events and cut series are therefore appended in an order that
// does not depend on which worker finished first.
void VdirReader::ReadCalendarEvents(const VdirCalendarFolder& folder, int64_t firstDay, int64_t lastDay,
                                    OccurrenceBudget& budget, std::vector<EventData>& out,
                                    std::vector<std::string>& cut) {
    // All that one file yields. A worker writes only to the slot of its own index, so the slots
    // need no lock, but the vector must not be resized while workers run.
    struct Work {
        std::string path;
        // The entry differs from the cached one and has to be stored in the merge.
        bool changed = false;
        // The file could be opened; if this stays false, the merge drops its cache entry.
        bool present = false;
        CachedFile entry;
        std::vector<EventData> events;
        std::string brokenReason;
        std::vector<std::string> ignoredZones;
        std::vector<std::string> cutSeries;
    };
    std::vector<std::string> names = EventFileNames(folder.path);
    std::vector<Work> work(names.size());
    // The slash at the end matters for the prefix search in m_Skipped below: without it, folder
    // "work" would also match files of "work2".
    const std::string prefix = folder.path.string() + "/";
    for (std::size_t i = 0; i < names.size(); ++i) {
        work[i].path = prefix + names[i];
    }
    // Files are opened relative to the folder: one path lookup for the folder instead of one per file.
    int folderFd = ::open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Returns before the merge, so what was skipped in this folder earlier stays on record.
    if (folderFd < 0) {
        return;
    }

    // Runs on several threads at once, so it may look things up in m_Files but must leave every
    // change to the merge.
    auto process = [&](std::size_t index) {
        Work& item = work[index];
        struct stat info {};
        int fd = VdirFiles::OpenForReading(folderFd, names[index].c_str(), info, item.brokenReason);
        // Seconds and nanoseconds as one number, so 5 s and 20 ns become 5000000020 and two writes
        // within a second can still differ.
        int64_t mtimeNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        if (fd < 0) {
            // Gone since the folder was listed, or refused (kept with its state for the warning).
            item.entry.inode = info.st_ino;
            item.entry.size = info.st_size;
            item.entry.mtimeNs = mtimeNs;
            return;
        }
        item.present = true;
        auto cached = m_Files.find(item.path);
        std::string text;
        bool haveText = false;
        // All three must match. A file replaced by renaming another over it can keep its size, but
        // normally shows a new inode.
        if (cached != m_Files.end() && cached->second.inode == info.st_ino &&
            cached->second.size == info.st_size && cached->second.mtimeNs == mtimeNs) {
            // The copy brings zonesWarned along, so an unchanged file does not repeat its zone
            // warning; a changed file starts again with false.
            item.entry = cached->second;
        } else {
            item.changed = true;
            item.entry.inode = info.st_ino;
            item.entry.size = info.st_size;
            item.entry.mtimeNs = mtimeNs;
            // A failed read leaves the default summary, which is complex, so the next call tries
            // to read the file again even if its state is the same.
            if (!VdirFiles::ReadDescriptor(fd, static_cast<std::size_t>(info.st_size), text,
                                           item.brokenReason)) {
                ::close(fd);
                return;
            }
            haveText = true;
            item.entry.summary = VdirQuickScan::Scan(text);
        }
        // An unchanged file outside the range ends here, at the cost of opening it but without
        // reading its text. A complex one always goes on.
        if (!item.entry.summary.MayTouch(firstDay, lastDay)) {
            ::close(fd);
            return;
        }
        // The text of an unchanged file has not been read yet at this point.
        if (!haveText &&
            !VdirFiles::ReadDescriptor(fd, static_cast<std::size_t>(info.st_size), text, item.brokenReason)) {
            ::close(fd);
            return;
        }
        ::close(fd);
        IcalPtr calendar = VdirIcal::Parse(text);
        item.brokenReason = BrokenReason(calendar.get());
        if (item.brokenReason.empty()) {
            item.ignoredZones = IcalZoneLookup::UnexpandableZones(calendar.get());
            IcsEventReader::AppendEvents(calendar.get(), folder.id, firstDay, lastDay, item.events, budget,
                                         item.cutSeries);
        }
    };

    // hardware_concurrency may return 0 when the number is not known, which becomes 1 here; 16 is
    // held down to 8.
    const unsigned threads = std::min(kMaxThreads, std::max(1u, std::thread::hardware_concurrency()));
    Base::WorkerPool* pool = nullptr;
    if (work.size() >= kParallelThreshold && threads > 1) {
        try {
            pool = &Base::WorkerPool::Shared();
        } catch (const std::system_error&) {
            // No threads to be had: this thread reads every file.
        }
    }
    {
        // Closed also when reading a file throws.
        struct CloseFolder {
            // Its scope spans all the reading, because process opens every file through this
            // descriptor.
            int fd;
            ~CloseFolder() { ::close(fd); }
        } closeFolder{folderFd};
        if (pool == nullptr) {
            for (std::size_t i = 0; i < work.size(); ++i) {
                process(i);
            }
        } else {
            IcalZoneLookup::PrepareBuiltinZones();
            // The cache is only read while the workers run; it is updated below on this thread.
            pool->ParallelFor(
                work.size(),
                [&](std::size_t i) {
                    // Repeated for every file, since the lambda cannot tell whether its thread has
                    // been set up before.
                    VdirIcal::QuietErrors();
                    process(i);
                },
                threads);
        }
    }

    // What this read skipped replaces what the last read of the folder skipped.
    std::map<std::string, SkippedEntry> skippedBefore;
    // The map is ordered by path, so the entries of one folder form an unbroken run that starts at
    // the prefix.
    for (auto it = m_Skipped.lower_bound(prefix); it != m_Skipped.end() && it->first.starts_with(prefix);) {
        // The iterator moves on before its node is taken out, as extracting invalidates iterators
        // to that element.
        auto node = m_Skipped.extract(it++);
        skippedBefore.insert(std::move(node));
    }
    for (Work& item : work) {
        if (!item.brokenReason.empty()) {
            SkippedEntry skipped{item.brokenReason, item.entry.inode, item.entry.size, item.entry.mtimeNs};
            auto before = skippedBefore.find(item.path);
            // Logs a file that is new to the list, or whose state or reason has changed. One that
            // stays broken is not logged again at each read.
            if (before == skippedBefore.end() || !(before->second == skipped)) {
                Base::Log::Warning("[VdirCalendarStore] skipped a broken calendar file: " + item.path + " (" +
                                   item.brokenReason + ")");
            }
            m_Skipped.insert_or_assign(item.path, std::move(skipped));
            // With a plain day range, a broken file would be passed over whenever the request lies
            // elsewhere and would drop off the skipped list. Marked complex, it is parsed at every
            // read and stays listed.
            if (item.present && !item.entry.summary.complex) {
                item.entry.summary.complex = true; // parse it again next time, it may have been mended
                item.changed = true;
            }
        }
        // A refused file was recorded as skipped just above; one without a reason simply leaves
        // the cache.
        if (!item.present) {
            m_Files.erase(item.path);
            continue;
        }
        if (!item.ignoredZones.empty() && !item.entry.zonesWarned) {
            std::string names;
            for (const std::string& name : item.ignoredZones) {
                // Builds a list such as "A", "B", with each name held to 80 bytes so that a long
                // one cannot flood the log.
                names += (names.empty() ? "\"" : ", \"") + name.substr(0, 80) + "\"";
            }
            Base::Log::Warning("[VdirCalendarStore] ignored the time zone " + names + " of " + item.path +
                               ": its rules change the clocks too often for a time zone; its times are read "
                               "as local time");
            item.entry.zonesWarned = true;
            // Without this the flag would be lost with the slot, and the warning would return at
            // every read.
            item.changed = true;
        }
        for (const std::string& uid : item.cutSeries) {
            cut.push_back(item.path + " (" + uid.substr(0, 80) + ")");
        }
        if (item.changed) {
            // The path and the entry are moved away here, so code that needs them has to stay
            // above.
            m_Files.insert_or_assign(std::move(item.path), std::move(item.entry));
        }
        for (EventData& event : item.events) {
            out.push_back(std::move(event));
        }
    }
}

// One budget serves all calendars of the call, so what an earlier calendar uses up is missing for
// a later one. An identifier given twice is read twice.
std::vector<EventData> VdirReader::Events(const std::vector<VdirCalendarFolder>& folders,
                                          const std::string& calendarIdsCsv, int64_t firstDay,
                                          int64_t lastDay) {
    // Calendars that are gone skip nothing any more.
    for (auto it = m_Skipped.begin(); it != m_Skipped.end();) {
        bool known = std::any_of(folders.begin(), folders.end(), [&](const VdirCalendarFolder& folder) {
            std::string prefix = folder.path.string() + "/";
            return it->first.starts_with(prefix);
        });
        it = known ? std::next(it) : m_Skipped.erase(it);
    }
    std::vector<EventData> events;
    OccurrenceBudget budget;
    std::vector<std::string> cut;
    std::size_t begin = 0;
    // For "a,b" `begin` takes the values 0 and 2, then 4, which ends the loop. An empty list or a
    // comma at the end yields an empty identifier, which is passed over.
    while (begin <= calendarIdsCsv.size()) {
        std::size_t comma = calendarIdsCsv.find(',', begin);
        std::string id =
            calendarIdsCsv.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin);
        begin = comma == std::string::npos ? calendarIdsCsv.size() + 1 : comma + 1;
        if (id.empty()) {
            continue;
        }
        auto folder = std::find_if(folders.begin(), folders.end(),
                                   [&](const VdirCalendarFolder& f) { return f.id == id; });
        if (folder == folders.end()) {
            Base::Log::Warning("[VdirCalendarStore.GetEventsJson] unknown calendar: " + id);
            continue;
        }
        ReadCalendarEvents(*folder, firstDay, lastDay, budget, events, cut);
    }
    if (!cut.empty()) {
        std::string list;
        for (std::size_t i = 0; i < cut.size() && i < kMaxCutNamed; ++i) {
            list += (i == 0 ? "" : ", ") + cut[i];
        }
        // With 13 series cut, ten are named and " and 3 more" follows.
        if (cut.size() > kMaxCutNamed) {
            list += " and " + std::to_string(cut.size() - kMaxCutNamed) + " more";
        }
        Base::Log::Warning("[VdirCalendarStore] repeating events cut short, they repeat too often for one "
                           "read (at most " +
                           std::to_string(OccurrenceBudget::DefaultPerSeries) + " occurrences each, " +
                           std::to_string(OccurrenceBudget::DefaultShared) +
                           " beyond the ordinary in all): " + list);
    }
    // In order of start, then identifier, whatever order the files were read in.
    std::vector<std::pair<int64_t, std::size_t>> order;
    // Pairs of start and index are sorted in place of the events, so each event is moved just
    // once, at the end.
    order.reserve(events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        // Minutes counted from day 0: day 2 at 00:30 is 2 * 1440 + 30 = 2910.
        order.emplace_back(events[i].period().StartDayNumber() * 1440 + events[i].period().startMinuteOfDay(),
                           i);
    }
    // The comparison reads identifiers from `events`, so nothing may be moved out of it until the
    // sort is done.
    std::sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : events[a.second].id() < events[b.second].id();
    });
    std::vector<EventData> sorted;
    sorted.reserve(events.size());
    for (const auto& entry : order) {
        sorted.push_back(std::move(events[entry.second]));
    }
    return sorted;
}

// Summaries only pick the candidates; a full parse in tryFile decides. Summaries made on the way
// are cached, which spares later reads the scan.
VdirReader::LoadedSeries VdirReader::FindSeries(const VdirCalendarFolder& folder, const std::string& uid) {
    auto tryFile = [&](const std::string& name) -> std::optional<LoadedSeries> {
        std::string text;
        std::string refusal;
        if (!VdirFiles::ReadAll(folder.path / name, text, refusal)) {
            return std::nullopt;
        }
        IcalPtr calendar = VdirIcal::Parse(text);
        if (!calendar) {
            return std::nullopt;
        }
        for (IcsSeries& series : IcsEventReader::Series(calendar.get())) {
            if (series.uid == uid) {
                // Moving the pointer hands over the parsed tree without relocating it, so the
                // components that the series refers to stay valid.
                return LoadedSeries{name, std::move(calendar), std::move(series)};
            }
        }
        return std::nullopt;
    };
    std::string preferred = VdirFiles::FileNameForUid(uid);
    if (auto found = tryFile(preferred)) {
        // The explicit move is needed: the calendar in it is a unique_ptr, which cannot be copied.
        return std::move(*found);
    }
    for (const std::string& name : EventFileNames(folder.path)) {
        if (name == preferred) {
            continue;
        }
        std::string path = (folder.path / name).string();
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) {
            continue;
        }
        int64_t mtimeNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        auto cached = m_Files.find(path);
        // The same test as in ReadCalendarEvents. The two must agree, as they share the cache
        // entries.
        bool fresh = cached != m_Files.end() && cached->second.inode == info.st_ino &&
                     cached->second.size == info.st_size && cached->second.mtimeNs == mtimeNs;
        if (!fresh) {
            std::string text;
            std::string refusal;
            if (!VdirFiles::ReadAll(path, text, refusal)) {
                continue;
            }
            // Stored with the state taken before the text was read. If the file is written in
            // between, the entry no longer matches at the next check and is scanned again.
            CachedFile entry;
            entry.inode = info.st_ino;
            entry.size = info.st_size;
            entry.mtimeNs = mtimeNs;
            entry.summary = VdirQuickScan::Scan(text);
            cached = m_Files.insert_or_assign(path, entry).first;
        }
        const auto& uids = cached->second.summary.uids;
        if (std::find(uids.begin(), uids.end(), uid) != uids.end()) {
            // The file may have changed since it was scanned, or may not parse, so a miss here
            // carries on with the next file.
            if (auto found = tryFile(name)) {
                return std::move(*found);
            }
        }
    }
    throw VdirError("no event with identifier " + uid + " in calendar " + folder.title);
}

// Comes out ordered by path, as m_Skipped is a sorted map. Calendars that the latest Events call
// did not read keep their earlier entries.
std::vector<VdirSkippedFile> VdirReader::SkippedFiles() const {
    std::vector<VdirSkippedFile> files;
    files.reserve(m_Skipped.size());
    for (const auto& [path, entry] : m_Skipped) {
        files.push_back(VdirSkippedFile{path, entry.reason});
    }
    return files;
}

} // namespace Talvorn::Platform::Desktop
