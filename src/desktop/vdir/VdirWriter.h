#pragma once

// The writing side of the calendar store: one change of the user's calendars, turned into the files of
// the vdir. Made for the duration of one call, under the store's lock, with the reader that finds the
// edited series and the watcher (when one runs) that must not report this app's own files as foreign
// changes. The store has already checked that the calendars exist and may be written.
// How repeating events change is told in VdirCalendarStore.h.

#include <string>

namespace Marrowgate::Data {
class EventData;
}

namespace Talvorn::Platform::Desktop {

class VdirReader;
class VdirWatcher;
struct VdirCalendarFolder;

class VdirWriter {
public:
    // `watcher` may be null (nothing is watching).
    VdirWriter(VdirReader& reader, VdirWatcher* watcher) : m_Reader(reader), m_Watcher(watcher) {}

    // Writes `event` as a new file into `folder`; returns its new UID.
    std::string SaveNewEvent(const VdirCalendarFolder& folder, const Marrowgate::Data::EventData& event);
    // `previous` (in `source`) becomes `modified`, moved to `target` when that is another calendar.
    void SaveModifiedEvent(const VdirCalendarFolder& source, const VdirCalendarFolder& target,
                           const Marrowgate::Data::EventData& previous,
                           const Marrowgate::Data::EventData& modified, bool alsoFuture);
    void DeleteEvent(const VdirCalendarFolder& folder, const Marrowgate::Data::EventData& event,
                     bool alsoFuture);

private:
    void WriteFile(const VdirCalendarFolder& folder, const std::string& name, const std::string& text);
    std::string CreateFile(const VdirCalendarFolder& folder, const std::string& preferredName,
                           const std::string& text);
    void RemoveFile(const VdirCalendarFolder& folder, const std::string& name);

    VdirReader& m_Reader;
    VdirWatcher* m_Watcher;
};

} // namespace Talvorn::Platform::Desktop
