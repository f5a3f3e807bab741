/*
 * Builds reminders from an event's start and alarms, hands the future ones to the notification
 * service and records the returned identifiers under the event's key. Withdrawing goes the other
 * way: the entry is taken from the table and its identifiers are cancelled. The public instance
 * methods lock the mutex and then call the helpers ending in Locked, which expect it to be held
 * and must not lock it again. Those helpers change the table in memory, and their callers decide
 * whether it has to be written.
 */
#include "notifications/ReminderScheduler.h"

#include "base/Log.h"
#include "calendar/EventData.h"
#include "calendar/LocalCalendarData.h"
#include "calendar/RepeatEventIdConverter.h"
#include "platform/Clock.h"
#include "platform/Environment.h"
#include "platform/TextSource.h"
#include "savedata/JsonFileUtil.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <fmt/format.h>

namespace Marrowgate::Notifications {

namespace Log = Talvorn::Base::Log;
using Talvorn::Platform::DateTime;
using Talvorn::Platform::NotificationPermission;
using Talvorn::Platform::TimeSpan;
using TableFile = SaveData::JsonFileUtil<NotificationDataTable>;

namespace {

constexpr const char* kLogPrefix = "[NotificationManager] ";

// The whole text must be a number that fits an int: "12" gives 12, while "12a" and an empty text
// give nothing.
std::optional<int> ParseId(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || last != end) {
        return std::nullopt;
    }
    return value;
}

// Texts that do not parse are skipped so that the remaining identifiers are still cancelled, in a
// single call. A failure of the service is logged and goes no further, so the caller can carry on
// with its table.
void CancelIds(Talvorn::Platform::ILocalNotificationService& service, const std::vector<std::string>& texts) {
    std::vector<int> ids;
    for (const std::string& text : texts) {
        if (const std::optional<int> id = ParseId(text)) {
            ids.push_back(*id);
        }
    }
    if (ids.empty()) {
        return;
    }
    try {
        service.CancelEach(ids);
    } catch (const std::exception& error) {
        Log::Warning(fmt::format("{}cancelling reminders failed: {}", kLogPrefix, error.what()));
    }
}

} // namespace

void ReminderScheduler::SetPermission(NotificationPermission permission) {
    std::lock_guard lock(m_Mutex);
    m_Permission = permission;
}

NotificationPermission ReminderScheduler::permission() const {
    std::lock_guard lock(m_Mutex);
    return m_Permission;
}

std::vector<NotificationParam> ReminderScheduler::MakeParams(const Data::EventData& event) {
    std::vector<NotificationParam> params;
    const Data::Period& period = event.period();
    // Without a start there is nothing to add an offset to, so the event yields no reminders.
    if (period.IsStartNull()) {
        return params;
    }
    const DateTime start = period.wholeday ? period.startDateTimeByDay() : period.startDateTime();
    const std::string message = Talvorn::Platform::TextSource::GetDateString(
                                    period.startYear, period.startMonth, period.startDay, "MMMdEEE") +
                                " " + period.timeSpanStringHorizontal();
    for (const Data::Alarm& alarm : event.alarms()) {
        const double offset = alarm._relativeOffset;
        // Infinity and NaN have no meaningful rounded integer, so they must be dropped before
        // llround.
        if (!std::isfinite(offset)) {
            continue;
        }
        // Offsets are in seconds and negative before the start: -600 for an event at 10:00 fires
        // at 09:50.
        const auto ticks = static_cast<std::int64_t>(std::llround(offset * TimeSpan::TicksPerSecond));
        const std::int64_t fire = start.Ticks() + ticks;
        // Keeps the sum within what a DateTime can represent; only this alarm is dropped, the
        // others still count.
        if (fire < 0 || fire > DateTime::MaxTicks) {
            continue;
        }
        params.emplace_back(event.title(), message, DateTime::FromTicks(fire));
    }
    return params;
}

bool ReminderScheduler::TableWasUnreadable() {
    std::lock_guard lock(m_Mutex);
    LoadTableLocked();
    return m_TableUnreadable;
}

bool ReminderScheduler::TableWasMissing() {
    std::lock_guard lock(m_Mutex);
    LoadTableLocked();
    return m_TableMissing;
}

// Returns a copy so that the caller can read it without holding the mutex.
NotificationDataTable ReminderScheduler::table() {
    std::lock_guard lock(m_Mutex);
    LoadTableLocked();
    return *m_Table;
}

// Call with the mutex held. Once m_Table has a value the file is not read again, so the two flags
// describe that first read until Rebuild clears them.
void ReminderScheduler::LoadTableLocked() {
    if (m_Table) {
        return;
    }
    SaveData::SaveDataLoadResult<NotificationDataTable> result = TableFile::TryLoadData();
    if (result.isSuccess()) {
        m_Table = std::move(*result.data);
        return;
    }
    // An empty table is set up after a failed read too, because the other helpers dereference
    // m_Table without checking it.
    m_Table.emplace();
    m_TableMissing = result.isNotFound();
    if (result.isFailed()) {
        m_TableUnreadable = true;
        Log::Error(fmt::format("{}the reminder table cannot be read; its reminders are scheduled anew.\n{}",
                               kLogPrefix, result.errorMessage));
    }
}

bool ReminderScheduler::SaveTableLocked() {
    return static_cast<bool>(TableFile::SaveData(*m_Table));
}

void ReminderScheduler::AddNewLocalNotifications(const Data::EventData& event) {
    std::lock_guard lock(m_Mutex);
    if (ScheduleLocked({event})) {
        SaveTableLocked();
    }
}

// Call with the mutex held. The events are gathered into one request to the service, and the
// result tells the caller whether the table changed and needs saving.
bool ReminderScheduler::ScheduleLocked(const std::vector<Data::EventData>& events) {
    if (m_Permission != NotificationPermission::Allowed) {
        return false;
    }
    LoadTableLocked();
    const DateTime now = Talvorn::Platform::Clock::Current()->NowLocal();
    std::vector<Talvorn::Platform::LocalNotification> notifications;
    std::vector<std::string> keys;
    for (const Data::EventData& event : events) {
        if (!event.hasAlarms()) {
            continue;
        }
        const std::string key = Util::RepeatEventIdConverter::RemoveRepeatID(event.idView());
        for (const NotificationParam& param : MakeParams(event)) {
            // A reminder due exactly now counts as past, as MakeParams does not filter by time.
            if (param.fireTime() <= now) {
                continue;
            }
            notifications.push_back(
                {param.title(), param.message(), param.fireTime(), std::string(SmallIcon)});
            // One key per notification, not per event, so that keys[i] belongs to
            // notifications[i]: an event with two future alarms adds its key twice.
            keys.push_back(key);
        }
    }
    if (notifications.empty()) {
        return false;
    }
    std::vector<std::optional<int>> ids;
    try {
        ids = Talvorn::Platform::LocalNotificationService::Current()->ScheduleAll(notifications, ChannelID);
    } catch (const std::exception& error) {
        Log::Warning(fmt::format("{}scheduling reminders failed: {}", kLogPrefix, error.what()));
        return false;
    }
    bool recorded = false;
    // Results are matched to keys by position. An empty result means no identifier to record, and
    // the double bound keeps the index valid should the two lengths differ.
    for (std::size_t i = 0; i < ids.size() && i < keys.size(); ++i) {
        if (ids[i]) {
            m_Table->FindOrAdd(keys[i]).m_NotificationIDs.push_back(std::to_string(*ids[i]));
            recorded = true;
        }
    }
    return recorded;
}

bool ReminderScheduler::WithdrawLocked(const Data::EventData& event) {
    LoadTableLocked();
    const std::string key = Util::RepeatEventIdConverter::RemoveRepeatID(event.idView());
    // Tells a missing entry from one with an empty list; both would give no identifiers, but only
    // the second changes the table.
    if (m_Table->Find(key) == nullptr) {
        return false;
    }
    CancelIds(*Talvorn::Platform::LocalNotificationService::Current(), m_Table->Take(key));
    return true;
}

void ReminderScheduler::DeleteLocalNotifications(const Data::EventData& event) {
    std::lock_guard lock(m_Mutex);
    if (WithdrawLocked(event)) {
        SaveTableLocked();
    }
}

void ReminderScheduler::ReplaceLocalNotifications(const Data::EventData& series,
                                                  const std::vector<Data::EventData>& occurrences) {
    std::lock_guard lock(m_Mutex);
    // Withdrawing has to come first: occurrences share the key of their series, so doing it
    // afterwards would cancel the reminders just scheduled.
    const bool withdrawn = WithdrawLocked(series);
    // ScheduleLocked stands left of the || so that it runs in either case. A withdrawal alone also
    // requires a save, for instance when the new occurrences have no alarms.
    if (ScheduleLocked(occurrences) || withdrawn) {
        SaveTableLocked();
    }
}

void ReminderScheduler::Rebuild(const Data::LocalCalendarData& calendar) {
    std::lock_guard lock(m_Mutex);
    LoadTableLocked();
    try {
        Talvorn::Platform::LocalNotificationService::Current()->CancelAll();
    } catch (const std::exception& error) {
        Log::Warning(fmt::format("{}withdrawing every reminder failed: {}", kLogPrefix, error.what()));
    }
    m_Table->m_Datas.clear();
    const DateTime today = Talvorn::Platform::Clock::Current()->Today();
    const DateTime until = today.AddMonths(2);
    std::vector<Data::EventData> events;
    for (const Data::EventData& event : calendar.eventList().events) {
        // Checked before the recurrence is expanded, which spares generating occurrences that
        // could not give a reminder.
        if (!event.hasAlarms()) {
            continue;
        }
        if (event.hasRecurrenceRules()) {
            std::vector<Data::EventData> occurrences = event.GetInstances(today, until, false);
            events.insert(events.end(), occurrences.begin(), occurrences.end());
        } else {
            // A single event is added whatever its date; ScheduleLocked drops the reminders that
            // have passed.
            events.push_back(event);
        }
    }
    ScheduleLocked(events);
    // Saved even when nothing was scheduled, because the emptied table must replace the old file.
    // The flags are cleared only after a successful write, so otherwise they still report the
    // problem.
    if (SaveTableLocked()) {
        m_TableUnreadable = false;
        m_TableMissing = false;
    }
}

// A failure to cancel is only logged; the result depends on the file alone, and error is set only
// when false is returned.
bool ReminderScheduler::WithdrawEverything(std::string& error) {
    try {
        Talvorn::Platform::LocalNotificationService::Current()->CancelAll();
    } catch (const std::exception& failure) {
        Log::Warning(fmt::format("{}withdrawing every reminder failed: {}", kLogPrefix, failure.what()));
    }
    Talvorn::Platform::FileSystem& files = Talvorn::Platform::Files();
    const std::string path = TableFile::FilePath();
    // A file that is already gone counts as success, so the reset can be repeated.
    if (!files.Exists(path)) {
        return true;
    }
    if (Talvorn::Platform::FsStatus status = files.RemoveFile(path); !status) {
        error = status.Message();
        return false;
    }
    return true;
}

} // namespace Marrowgate::Notifications
