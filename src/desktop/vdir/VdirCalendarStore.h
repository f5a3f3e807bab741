#pragma once

// The desktop's calendar store: the user's calendars as a vdir, the folder layout of khal and vdirsyncer,
// so that any CalDAV server can be synced with it. The root (from --calendars DIR or the settings) holds
// one folder per calendar (see VdirCalendarFolder for its metadata files) and one .ics file per event,
// read and written with libical. This class answers the calendar methods of the desktop plugin with the
// app's calendar list and event list JSON.
//
// Access: NOT_DECIDED while no root is configured, OK while the root is a folder this process can read
// and write, REJECTED otherwise. RequestPermissions answers "granted" or "denied" at once through the
// callback.
//
// Callback: `Callback(methodName, text)` with methodName "EK_Callback_RequestEntityComplete" (text
// "granted"/"denied", from the calling thread) or "EK_Callback_EventStoreChanged" (empty text, from the
// watcher thread, once a burst of changes by other programs has settled). It may be called from any
// thread; the receiver hands it on to the main thread.
//
// Failures of the write methods (malformed JSON, unknown or read-only calendar, unknown event, a write
// that failed) throw VdirError; nothing is written half. A broken .ics file (and anything by an event's
// name that is not a regular file, or is larger than VdirFiles::MaxFileSize) is skipped with one warning
// and never stops the other files from loading; SkippedFiles lists them with the reasons. Files that another
// program wrote are changed only in the edited event's properties; everything else in them is kept.
//
// Repeating events: occurrences are listed one record each ("UID/RID=yyyyMMddTHHmm" for all but the
// first). A change or delete with also-future of an occurrence other than the first ends the series the
// day before it (and, for a change, starts a new series with a new UID from it); without also-future only
// that occurrence changes (an overriding instance with RECURRENCE-ID) or goes (EXDATE). The first
// occurrence, or an event given by its plain UID, stands for the whole series.
//
// This class checks access, the calendars and the requests and holds the lock; VdirReader reads the files
// (keeping a summary of each for the next call) and VdirWriter makes the changes.

#include "desktop/vdir/VdirSkippedFile.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Talvorn::Platform::Desktop {

class VdirReader;
class VdirWatcher;
struct VdirCalendarFolder;

class VdirCalendarStore {
public:
    using Callback = std::function<void(std::string_view methodName, std::string_view text)>;

    static constexpr int StatusNotDecided = 0;
    static constexpr int StatusOk = 1;
    static constexpr int StatusRejected = 2;

    // An empty root means "not configured".
    explicit VdirCalendarStore(std::filesystem::path root, Callback callback = {});
    ~VdirCalendarStore();
    VdirCalendarStore(const VdirCalendarStore&) = delete;
    VdirCalendarStore& operator=(const VdirCalendarStore&) = delete;

    const std::filesystem::path& root() const { return m_Root; }

    int GetPermissionStatus() const;
    void RequestPermissions();
    std::string GetCalendarsJson(bool onlyHolidays);
    std::string GetEventsJson(int sy, int sm, int sd, int ey, int em, int ed,
                              const std::string& calendar_ids_csv);
    std::string SaveNewEvent(const std::string& json);
    void SaveModifiedEvent(const std::string& oldJson, const std::string& newJson, bool alsoFuture);
    void DeleteEvent(const std::string& json, bool alsoFuture);
    // The files that the last GetEventsJson of each calendar passed over, by path.
    std::vector<VdirSkippedFile> SkippedFiles();

    // Starts reporting changes by other programs (inotify). False when the root cannot be watched.
    bool StartWatching();
    void StopWatching();

private:
    VdirCalendarFolder RequireCalendar(std::string_view id, bool forWriting) const;
    void Notify(std::string_view method, std::string_view text) const;

    std::filesystem::path m_Root;
    Callback m_Callback;
    std::mutex m_Lock;
    std::unique_ptr<VdirReader> m_Reader; // keeps what it learnt of the files from one call to the next
    std::unique_ptr<VdirWatcher> m_Watcher;
};

} // namespace Talvorn::Platform::Desktop
