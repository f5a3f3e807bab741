#include "desktop/vdir/VdirCalendarStore.h"

#include "base/Log.h"
#include "base/WorkerPool.h"
#include "calendar/CalendarList.h"
#include "calendar/EventData.h"
#include "calendar/EventList.h"
#include "calendar/SecureRandom.h"
#include "desktop/vdir/IcalTimeUtil.h"
#include "desktop/vdir/IcsEventReader.h"
#include "desktop/vdir/IcsEventWriter.h"
#include "desktop/vdir/VdirCalendarFolder.h"
#include "desktop/vdir/VdirError.h"
#include "desktop/vdir/VdirFiles.h"
#include "desktop/vdir/VdirWatcher.h"

#include "json/Json.h"
#include <algorithm>
#include <array>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <libical/ical.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace Talvorn::Platform::Desktop {

using Marrowgate::Data::EventData;

namespace {

constexpr std::string_view kCallbackRequestEntityComplete = "EK_Callback_RequestEntityComplete";
constexpr std::string_view kCallbackEventStoreChanged = "EK_Callback_EventStoreChanged";
// Below this many files one thread reads them faster than starting more would.
constexpr std::size_t kParallelThreshold = 200;
constexpr unsigned kMaxThreads = 8;

struct IcalDeleter {
    void operator()(icalcomponent* component) const {
        if (component != nullptr) {
            icalcomponent_free(component);
        }
    }
};
using IcalPtr = std::unique_ptr<icalcomponent, IcalDeleter>;

void QuietLibical() {
    // libical may be built to abort() on malformed input; a user's files must never do that.
    icalerror_set_errors_are_fatal(0);
}

IcalPtr Parse(const std::string& text) {
    QuietLibical();
    IcalPtr component(icalparser_parse_string(text.c_str()));
    if (component && icalcomponent_isa(component.get()) == ICAL_VEVENT_COMPONENT) {
        IcalPtr calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
        icalcomponent_add_component(calendar.get(), component.release());
        return calendar;
    }
    if (component && icalcomponent_isa(component.get()) != ICAL_VCALENDAR_COMPONENT) {
        return nullptr;
    }
    return component;
}

std::string ToText(icalcomponent* component) {
    char* text = icalcomponent_as_ical_string_r(component);
    std::string result = text != nullptr ? text : "";
    free(text);
    return result;
}

int CountComponents(icalcomponent* calendar, icalcomponent_kind kind) {
    return icalcomponent_count_components(calendar, kind);
}

bool HasItems(icalcomponent* calendar) {
    return CountComponents(calendar, ICAL_VEVENT_COMPONENT) +
               CountComponents(calendar, ICAL_VTODO_COMPONENT) +
               CountComponents(calendar, ICAL_VJOURNAL_COMPONENT) >
           0;
}

// Why a parsed file cannot be read as calendar data, or empty when it can (a file with only tasks or
// journal entries is fine: it simply has no events).
std::string BrokenReason(icalcomponent* calendar) {
    if (calendar == nullptr) {
        return "not an iCalendar object";
    }
    if (!HasItems(calendar)) {
        return "no event in it";
    }
    if (CountComponents(calendar, ICAL_VEVENT_COMPONENT) > 0 && IcsEventReader::Series(calendar).empty()) {
        return "no event with a UID and a readable start";
    }
    return {};
}

EventData ParseEvent(const std::string& json) {
    std::optional<EventData> event;
    try {
        event = Marrowgate::Json::Deserialize<EventData>(json);
    } catch (const Marrowgate::Json::JsonError& error) {
        throw VdirError(std::string("malformed event JSON: ") + error.what());
    }
    if (!event) {
        throw VdirError("the event JSON is null");
    }
    if (event->period().IsStartNull() || event->period().IsEndNull()) {
        throw VdirError("the event has no readable start and end: " + event->description());
    }
    return *event;
}

std::string NewUid() {
    std::array<std::uint8_t, 16> bytes{};
    Marrowgate::Util::SecureRandom::Fill(bytes);
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);
    char text[40];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

WallTime StartWallOf(const EventData& event) {
    const auto& p = event.period();
    return WallTime{p.startYear, p.startMonth, p.startDay, p.wholeday ? 0 : p.startHour,
                    p.wholeday ? 0 : p.startMinutes};
}

bool IsRepeating(icalcomponent* master) {
    return master != nullptr && (icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY) != nullptr ||
                                 icalcomponent_get_first_property(master, ICAL_RDATE_PROPERTY) != nullptr);
}

WallTime MasterStart(icalcomponent* master) {
    icalproperty* p = icalcomponent_get_first_property(master, ICAL_DTSTART_PROPERTY);
    return IcalTimeUtil::ToWall(IcalTimeUtil::PropertyTime(p, master));
}

// The original start of the occurrence an event record stands for, or nullopt for the event itself.
std::optional<WallTime> OccurrenceOf(const EventData& event) {
    if (auto rid = IcsEventReader::RidOf(event.id())) {
        return rid;
    }
    if (event.id().find("/RID") != std::string::npos) {
        return StartWallOf(event); // a suffix of another form: the occurrence's own start tells which
    }
    return std::nullopt;
}

icalcomponent* FindOverride(const IcsSeries& series, const WallTime& occurrence) {
    for (icalcomponent* instance : series.overrides) {
        icalproperty* rid = icalcomponent_get_first_property(instance, ICAL_RECURRENCEID_PROPERTY);
        if (IcalTimeUtil::ToWall(IcalTimeUtil::PropertyTime(rid, instance)).Key() == occurrence.Key()) {
            return instance;
        }
    }
    return nullptr;
}

void RemoveComponent(icalcomponent* calendar, icalcomponent* component) {
    icalcomponent_remove_component(calendar, component);
    icalcomponent_free(component);
}

// A calendar holding copies of the series' components and of every time zone they may use.
IcalPtr CalendarWithSeries(icalcomponent* source, const IcsSeries& series) {
    IcalPtr calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(IcsEventWriter::ProductId));
    for (icalcomponent* zone = icalcomponent_get_first_component(source, ICAL_VTIMEZONE_COMPONENT);
         zone != nullptr; zone = icalcomponent_get_next_component(source, ICAL_VTIMEZONE_COMPONENT)) {
        icalcomponent_add_component(calendar.get(), icalcomponent_new_clone(zone));
    }
    if (series.master != nullptr) {
        icalcomponent_add_component(calendar.get(), icalcomponent_new_clone(series.master));
    }
    for (icalcomponent* instance : series.overrides) {
        icalcomponent_add_component(calendar.get(), icalcomponent_new_clone(instance));
    }
    return calendar;
}

void SetUid(icalcomponent* vevent, const std::string& uid) {
    while (icalproperty* p = icalcomponent_get_first_property(vevent, ICAL_UID_PROPERTY)) {
        icalcomponent_remove_property(vevent, p);
        icalproperty_free(p);
    }
    icalcomponent_add_property(vevent, icalproperty_new_uid(uid.c_str()));
}

void RemoveProperties(icalcomponent* vevent, icalproperty_kind kind) {
    while (icalproperty* p = icalcomponent_get_first_property(vevent, kind)) {
        icalcomponent_remove_property(vevent, p);
        icalproperty_free(p);
    }
}

} // namespace

struct VdirCalendarStore::LoadedSeries {
    std::string fileName;
    IcalPtr calendar;
    IcsSeries series;
};

VdirCalendarStore::VdirCalendarStore(std::filesystem::path root, Callback callback)
    : m_Root(std::move(root)), m_Callback(std::move(callback)) {
    QuietLibical();
}

VdirCalendarStore::~VdirCalendarStore() {
    StopWatching();
}

void VdirCalendarStore::Notify(std::string_view method, std::string_view text) const {
    if (m_Callback) {
        m_Callback(method, text);
    }
}

int VdirCalendarStore::GetPermissionStatus() const {
    if (m_Root.empty()) {
        return StatusNotDecided;
    }
    std::error_code error;
    if (std::filesystem::is_directory(m_Root, error) && ::access(m_Root.c_str(), R_OK | W_OK | X_OK) == 0) {
        return StatusOk;
    }
    return StatusRejected;
}

void VdirCalendarStore::RequestPermissions() {
    int status = GetPermissionStatus();
    if (status != StatusOk) {
        Base::Log::Warning("[VdirCalendarStore.RequestPermissions] the calendar folder is not usable: " +
                           (m_Root.empty() ? std::string("none configured") : m_Root.string()));
    }
    Notify(kCallbackRequestEntityComplete, status == StatusOk ? "granted" : "denied");
}

bool VdirCalendarStore::StartWatching() {
    if (GetPermissionStatus() != StatusOk) {
        return false;
    }
    if (!m_Watcher) {
        m_Watcher = std::make_unique<VdirWatcher>(m_Root, [this] { Notify(kCallbackEventStoreChanged, ""); });
    }
    return m_Watcher->Start();
}

void VdirCalendarStore::StopWatching() {
    if (m_Watcher) {
        m_Watcher->Stop();
    }
}

std::string VdirCalendarStore::GetCalendarsJson(bool onlyHolidays) {
    std::vector<Marrowgate::Data::CalendarData> calendars;
    if (GetPermissionStatus() == StatusOk) {
        for (const VdirCalendarFolder& folder : VdirCalendarFolder::List(m_Root)) {
            if (!onlyHolidays || folder.holiday) {
                calendars.push_back(folder.ToCalendarData());
            }
        }
    }
    return Marrowgate::Json::Serialize(Marrowgate::Data::CalendarList(std::move(calendars)));
}

VdirCalendarFolder VdirCalendarStore::RequireCalendar(std::string_view id, bool forWriting) const {
    if (GetPermissionStatus() != StatusOk) {
        throw VdirError("no usable calendar folder");
    }
    std::optional<VdirCalendarFolder> folder = VdirCalendarFolder::Find(m_Root, id);
    if (!folder) {
        throw VdirError("unknown calendar: " + std::string(id));
    }
    if (forWriting && folder->readOnly) {
        throw VdirError("the calendar is read-only: " + folder->title);
    }
    return std::move(*folder);
}

std::vector<std::string> VdirCalendarStore::EventFileNames(const std::filesystem::path& folder) const {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return names;
    }
    while (dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name.empty() || name.front() == '.' || name.size() <= VdirFiles::Extension.size() ||
            name.substr(name.size() - VdirFiles::Extension.size()) != VdirFiles::Extension ||
            (entry->d_type != DT_REG && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)) {
            continue;
        }
        names.emplace_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

void VdirCalendarStore::ReadCalendarEvents(const VdirCalendarFolder& folder, int64_t firstDay,
                                           int64_t lastDay, std::vector<EventData>& out) {
    struct Work {
        std::string path;
        bool changed = false;
        bool present = false;
        CachedFile entry;
        std::vector<EventData> events;
        std::string brokenReason;
    };
    std::vector<std::string> names = EventFileNames(folder.path);
    std::vector<Work> work(names.size());
    const std::string prefix = folder.path.string() + "/";
    for (std::size_t i = 0; i < names.size(); ++i) {
        work[i].path = prefix + names[i];
    }
    // Files are opened relative to the folder: one path lookup for the folder instead of one per file.
    int folderFd = ::open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        return;
    }

    auto process = [&](std::size_t index) {
        Work& item = work[index];
        int fd = ::openat(folderFd, names[index].c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return;
        }
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            return;
        }
        item.present = true;
        int64_t mtimeNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        auto cached = m_Files.find(item.path);
        std::string text;
        bool haveText = false;
        if (cached != m_Files.end() && cached->second.inode == info.st_ino &&
            cached->second.size == info.st_size && cached->second.mtimeNs == mtimeNs) {
            item.entry = cached->second;
        } else {
            item.changed = true;
            item.entry.inode = info.st_ino;
            item.entry.size = info.st_size;
            item.entry.mtimeNs = mtimeNs;
            if (!VdirFiles::ReadDescriptor(fd, static_cast<std::size_t>(info.st_size), text)) {
                ::close(fd);
                item.brokenReason = "cannot be read";
                return;
            }
            haveText = true;
            item.entry.summary = VdirQuickScan::Scan(text);
        }
        if (!item.entry.summary.MayTouch(firstDay, lastDay)) {
            ::close(fd);
            return;
        }
        if (!haveText && !VdirFiles::ReadDescriptor(fd, static_cast<std::size_t>(info.st_size), text)) {
            ::close(fd);
            item.brokenReason = "cannot be read";
            return;
        }
        ::close(fd);
        IcalPtr calendar = Parse(text);
        item.brokenReason = BrokenReason(calendar.get());
        if (item.brokenReason.empty()) {
            IcsEventReader::AppendEvents(calendar.get(), folder.id, firstDay, lastDay, item.events);
        }
    };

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
            int fd;
            ~CloseFolder() { ::close(fd); }
        } closeFolder{folderFd};
        if (pool == nullptr) {
            for (std::size_t i = 0; i < work.size(); ++i) {
                process(i);
            }
        } else {
            // The cache is only read while the workers run; it is updated below on this thread.
            pool->ParallelFor(
                work.size(),
                [&](std::size_t i) {
                    QuietLibical();
                    process(i);
                },
                threads);
        }
    }

    for (Work& item : work) {
        if (!item.present) {
            m_Files.erase(item.path);
            continue;
        }
        if (!item.brokenReason.empty()) {
            item.entry.summary.complex = true; // parse it again next time, it may have been mended
            if (!item.entry.warned) {
                Base::Log::Warning("[VdirCalendarStore] skipped a broken calendar file: " + item.path + " (" +
                                   item.brokenReason + ")");
                item.entry.warned = true;
                item.changed = true;
            }
        }
        if (item.changed) {
            m_Files.insert_or_assign(std::move(item.path), std::move(item.entry));
        }
        for (EventData& event : item.events) {
            out.push_back(std::move(event));
        }
    }
}

std::string VdirCalendarStore::GetEventsJson(int sy, int sm, int sd, int ey, int em, int ed,
                                             const std::string& calendar_ids_csv) {
    auto validDay = [](int y, int m, int d) {
        return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= CivilCalendar::DaysInMonth(y, m);
    };
    if (!validDay(sy, sm, sd) || !validDay(ey, em, ed)) {
        throw VdirError("invalid range of days");
    }
    int64_t firstDay = CivilCalendar::DayNumber(sy, sm, sd);
    int64_t lastDay = CivilCalendar::DayNumber(ey, em, ed);
    std::vector<EventData> events;
    if (GetPermissionStatus() == StatusOk && firstDay <= lastDay) {
        std::lock_guard lock(m_Lock);
        std::vector<VdirCalendarFolder> folders = VdirCalendarFolder::List(m_Root);
        std::size_t begin = 0;
        while (begin <= calendar_ids_csv.size()) {
            std::size_t comma = calendar_ids_csv.find(',', begin);
            std::string id = calendar_ids_csv.substr(begin, comma == std::string::npos ? std::string::npos
                                                                                       : comma - begin);
            begin = comma == std::string::npos ? calendar_ids_csv.size() + 1 : comma + 1;
            if (id.empty()) {
                continue;
            }
            auto folder = std::find_if(folders.begin(), folders.end(),
                                       [&](const VdirCalendarFolder& f) { return f.id == id; });
            if (folder == folders.end()) {
                Base::Log::Warning("[VdirCalendarStore.GetEventsJson] unknown calendar: " + id);
                continue;
            }
            ReadCalendarEvents(*folder, firstDay, lastDay, events);
        }
    }
    // In order of start, then identifier, whatever order the files were read in.
    std::vector<std::pair<int64_t, std::size_t>> order;
    order.reserve(events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        order.emplace_back(events[i].period().StartDayNumber() * 1440 + events[i].period().startMinuteOfDay(),
                           i);
    }
    std::sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : events[a.second].id() < events[b.second].id();
    });
    Marrowgate::Data::EventList list;
    list.events.reserve(events.size());
    for (const auto& entry : order) {
        list.events.push_back(std::move(events[entry.second]));
    }
    return Marrowgate::Json::Serialize(list);
}

VdirCalendarStore::LoadedSeries VdirCalendarStore::FindSeries(const VdirCalendarFolder& folder,
                                                              const std::string& uid) {
    auto tryFile = [&](const std::string& name) -> std::optional<LoadedSeries> {
        std::string text;
        if (!VdirFiles::ReadAll(folder.path / name, text)) {
            return std::nullopt;
        }
        IcalPtr calendar = Parse(text);
        if (!calendar) {
            return std::nullopt;
        }
        for (IcsSeries& series : IcsEventReader::Series(calendar.get())) {
            if (series.uid == uid) {
                return LoadedSeries{name, std::move(calendar), std::move(series)};
            }
        }
        return std::nullopt;
    };
    std::string preferred = VdirFiles::FileNameForUid(uid);
    if (auto found = tryFile(preferred)) {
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
        bool fresh = cached != m_Files.end() && cached->second.inode == info.st_ino &&
                     cached->second.size == info.st_size && cached->second.mtimeNs == mtimeNs;
        if (!fresh) {
            std::string text;
            if (!VdirFiles::ReadAll(path, text)) {
                continue;
            }
            CachedFile entry;
            entry.inode = info.st_ino;
            entry.size = info.st_size;
            entry.mtimeNs = mtimeNs;
            entry.summary = VdirQuickScan::Scan(text);
            cached = m_Files.insert_or_assign(path, entry).first;
        }
        const auto& uids = cached->second.summary.uids;
        if (std::find(uids.begin(), uids.end(), uid) != uids.end()) {
            if (auto found = tryFile(name)) {
                return std::move(*found);
            }
        }
    }
    throw VdirError("no event with identifier " + uid + " in calendar " + folder.title);
}

void VdirCalendarStore::WriteFile(const VdirCalendarFolder& folder, const std::string& name,
                                  const std::string& text) {
    if (m_Watcher) {
        m_Watcher->ExpectOwnChange(folder.path, name);
    }
    try {
        VdirFiles::Replace(folder.path, name, text);
    } catch (...) {
        if (m_Watcher) {
            m_Watcher->ForgetOwnChange(folder.path, name);
        }
        throw;
    }
}

std::string VdirCalendarStore::CreateFile(const VdirCalendarFolder& folder, const std::string& preferredName,
                                          const std::string& text) {
    return VdirFiles::CreateNew(folder.path, preferredName, text, [&](const std::string& candidate) {
        if (m_Watcher) {
            m_Watcher->ExpectOwnChange(folder.path, candidate);
        }
    });
}

void VdirCalendarStore::RemoveFile(const VdirCalendarFolder& folder, const std::string& name) {
    if (m_Watcher) {
        m_Watcher->ExpectOwnChange(folder.path, name);
    }
    try {
        VdirFiles::Remove(folder.path, name);
    } catch (...) {
        if (m_Watcher) {
            m_Watcher->ForgetOwnChange(folder.path, name);
        }
        throw;
    }
}

std::string VdirCalendarStore::SaveNewEvent(const std::string& json) {
    EventData event = ParseEvent(json);
    std::lock_guard lock(m_Lock);
    VdirCalendarFolder folder = RequireCalendar(event.calendarID(), true);
    std::string uid = NewUid();
    IcalPtr calendar(IcsEventWriter::NewCalendar(event, uid));
    CreateFile(folder, VdirFiles::FileNameForUid(uid), ToText(calendar.get()));
    return uid;
}

void VdirCalendarStore::SaveModifiedEvent(const std::string& oldJson, const std::string& newJson,
                                          bool alsoFuture) {
    EventData previous = ParseEvent(oldJson);
    EventData modified = ParseEvent(newJson);
    std::lock_guard lock(m_Lock);
    VdirCalendarFolder source = RequireCalendar(previous.calendarID(), true);
    VdirCalendarFolder target = modified.calendarID().empty() || modified.calendarID() == source.id
                                    ? source
                                    : RequireCalendar(modified.calendarID(), true);
    std::string uid = IcsEventReader::UidOf(previous.id());
    LoadedSeries loaded = FindSeries(source, uid);
    icalcomponent* calendar = loaded.calendar.get();
    IcsSeries& series = loaded.series;
    std::optional<WallTime> occurrence = OccurrenceOf(previous);
    bool repeating = IsRepeating(series.master);
    if (occurrence && repeating && occurrence->Key() == MasterStart(series.master).Key()) {
        occurrence.reset(); // the first occurrence stands for the series
    }

    if (occurrence && repeating && !alsoFuture) {
        // This occurrence only: an overriding instance of it.
        if (target.id != source.id) {
            Base::Log::Warning("[VdirCalendarStore.SaveModifiedEvent] one occurrence cannot move to another "
                               "calendar; it stays in " +
                               source.title);
        }
        icalcomponent* instance = FindOverride(series, *occurrence);
        if (instance != nullptr) {
            IcsEventWriter::WriteChanges(instance, previous, modified, false);
        } else {
            instance = icalcomponent_new_clone(series.master);
            for (icalproperty_kind kind : {ICAL_RRULE_PROPERTY, ICAL_RDATE_PROPERTY, ICAL_EXDATE_PROPERTY}) {
                RemoveProperties(instance, kind);
            }
            icalcomponent_add_property(instance, IcsEventWriter::NewRecurrenceId(series.master, *occurrence));
            icalcomponent_add_component(calendar, instance);
            IcsEventWriter::WriteTimes(instance, modified);
            IcsEventWriter::WriteChanges(instance, previous, modified, false);
        }
        WriteFile(source, loaded.fileName, ToText(calendar));
        return;
    }

    if (occurrence && repeating && alsoFuture) {
        // This and the following occurrences: the old series ends before it, a new one starts with it.
        IcalPtr next(icalcomponent_new_clone(series.master));
        if (IcsEventWriter::EndSeriesBefore(series.master, *occurrence)) {
            std::vector<icalcomponent*> later;
            for (icalcomponent* instance : series.overrides) {
                icalproperty* rid = icalcomponent_get_first_property(instance, ICAL_RECURRENCEID_PROPERTY);
                icaltimetype t = IcalTimeUtil::PropertyTime(rid, instance);
                if (IcalTimeUtil::ToWall(t).Key() >= occurrence->Key()) {
                    later.push_back(instance);
                }
            }
            for (icalcomponent* instance : later) {
                RemoveComponent(calendar, instance);
            }
            std::string newUid = NewUid();
            SetUid(next.get(), newUid);
            RemoveProperties(next.get(), ICAL_CREATED_PROPERTY);
            icalcomponent_add_property(next.get(), icalproperty_new_created(icaltime_current_time_with_zone(
                                                       icaltimezone_get_utc_timezone())));
            RemoveProperties(next.get(), ICAL_SEQUENCE_PROPERTY);
            // Exceptions before the split belong to the old series.
            std::vector<icalproperty*> early;
            for (icalproperty* p = icalcomponent_get_first_property(next.get(), ICAL_EXDATE_PROPERTY);
                 p != nullptr; p = icalcomponent_get_next_property(next.get(), ICAL_EXDATE_PROPERTY)) {
                if (IcalTimeUtil::ToWall(IcalTimeUtil::PropertyTime(p, next.get())).Key() <
                    occurrence->Key()) {
                    early.push_back(p);
                }
            }
            for (icalproperty* p : early) {
                icalcomponent_remove_property(next.get(), p);
                icalproperty_free(p);
            }
            if (icalproperty* rrule = icalcomponent_get_first_property(next.get(), ICAL_RRULE_PROPERTY)) {
                icalrecurrencetype r = icalproperty_get_rrule(rrule);
                if (r.count > 0) {
                    // The new series has what was left of the count.
                    int before = 0;
                    IcsEventReader::ForEachOccurrence(
                        series.master, INT64_MIN, occurrence->DayNumber(), [&](const icaltimetype& t) {
                            before += IcalTimeUtil::ToWall(t).Key() < occurrence->Key();
                            return true;
                        });
                    r.count = std::max(1, r.count - before);
                    icalproperty_set_rrule(rrule, r);
                }
            }
            IcsEventWriter::WriteTimes(next.get(), modified);
            IcsEventWriter::WriteChanges(next.get(), previous, modified, true);
            IcsEventWriter::Touch(next.get(), true);
            IcalPtr nextCalendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
            icalcomponent_add_property(nextCalendar.get(), icalproperty_new_version("2.0"));
            icalcomponent_add_property(nextCalendar.get(),
                                       icalproperty_new_prodid(IcsEventWriter::ProductId));
            for (icalcomponent* zone = icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT);
                 zone != nullptr;
                 zone = icalcomponent_get_next_component(calendar, ICAL_VTIMEZONE_COMPONENT)) {
                icalcomponent_add_component(nextCalendar.get(), icalcomponent_new_clone(zone));
            }
            icalcomponent_add_component(nextCalendar.get(), next.release());
            IcsEventWriter::Touch(series.master);
            // The new series is written first: a crash in between leaves both, never neither.
            CreateFile(target, VdirFiles::FileNameForUid(newUid), ToText(nextCalendar.get()));
            WriteFile(source, loaded.fileName, ToText(calendar));
            return;
        }
        // No occurrence before it: the change is one of the whole series.
    }

    // The event itself (or the whole series).
    icalcomponent* component = series.master;
    if (component == nullptr && occurrence) {
        component = FindOverride(series, *occurrence);
    }
    if (component == nullptr && !series.overrides.empty()) {
        component = series.overrides.front();
    }
    if (component == nullptr) {
        throw VdirError("no event with identifier " + uid + " in calendar " + source.title);
    }
    if (component == series.master && IsRepeating(series.master)) {
        int64_t before = MasterStart(series.master).Key();
        IcsEventWriter::WriteChanges(component, previous, modified, true);
        IcsEventWriter::ShiftExceptions(series.master, series.overrides,
                                        MasterStart(series.master).Key() - before);
        if (!IsRepeating(series.master)) {
            // No longer repeating: its changed instances have nothing left to change.
            for (icalcomponent* instance : series.overrides) {
                RemoveComponent(calendar, instance);
            }
            series.overrides.clear();
        }
    } else {
        IcsEventWriter::WriteChanges(component, previous, modified, component == series.master);
    }
    if (target.id == source.id) {
        WriteFile(source, loaded.fileName, ToText(calendar));
        return;
    }
    IcalPtr moved = CalendarWithSeries(calendar, series);
    CreateFile(target, VdirFiles::FileNameForUid(uid), ToText(moved.get()));
    if (series.master != nullptr) {
        RemoveComponent(calendar, series.master);
    }
    for (icalcomponent* instance : series.overrides) {
        RemoveComponent(calendar, instance);
    }
    if (HasItems(calendar)) {
        WriteFile(source, loaded.fileName, ToText(calendar));
    } else {
        RemoveFile(source, loaded.fileName);
    }
}

void VdirCalendarStore::DeleteEvent(const std::string& json, bool alsoFuture) {
    EventData event = ParseEvent(json);
    std::lock_guard lock(m_Lock);
    VdirCalendarFolder folder = RequireCalendar(event.calendarID(), true);
    std::string uid = IcsEventReader::UidOf(event.id());
    std::optional<LoadedSeries> found;
    try {
        found = FindSeries(folder, uid);
    } catch (const VdirError&) {
        // Already gone (another program or a sync removed it): nothing left to do.
        Base::Log::Warning("[VdirCalendarStore.DeleteEvent] the event is no longer there: " +
                           event.description());
        return;
    }
    icalcomponent* calendar = found->calendar.get();
    IcsSeries& series = found->series;
    std::optional<WallTime> occurrence = OccurrenceOf(event);
    bool repeating = IsRepeating(series.master);
    if (occurrence && repeating && occurrence->Key() == MasterStart(series.master).Key()) {
        occurrence.reset();
    }
    if (occurrence && repeating) {
        bool changed = false;
        if (alsoFuture) {
            changed = IcsEventWriter::EndSeriesBefore(series.master, *occurrence);
            if (changed) {
                std::vector<icalcomponent*> later;
                for (icalcomponent* instance : series.overrides) {
                    icalproperty* rid =
                        icalcomponent_get_first_property(instance, ICAL_RECURRENCEID_PROPERTY);
                    if (IcalTimeUtil::ToWall(IcalTimeUtil::PropertyTime(rid, instance)).Key() >=
                        occurrence->Key()) {
                        later.push_back(instance);
                    }
                }
                for (icalcomponent* instance : later) {
                    RemoveComponent(calendar, instance);
                }
            }
        } else {
            if (icalcomponent* instance = FindOverride(series, *occurrence)) {
                RemoveComponent(calendar, instance);
            }
            IcsEventWriter::AddExdate(series.master, *occurrence);
            changed = true;
        }
        if (changed) {
            IcsEventWriter::Touch(series.master);
            WriteFile(folder, found->fileName, ToText(calendar));
            return;
        }
    }
    // The whole event.
    if (series.master != nullptr) {
        RemoveComponent(calendar, series.master);
    }
    for (icalcomponent* instance : series.overrides) {
        RemoveComponent(calendar, instance);
    }
    if (HasItems(calendar)) {
        WriteFile(folder, found->fileName, ToText(calendar));
    } else {
        RemoveFile(folder, found->fileName);
    }
}

} // namespace Talvorn::Platform::Desktop
