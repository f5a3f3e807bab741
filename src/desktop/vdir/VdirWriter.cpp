/*
 * Turns one change of a calendar event into changed iCalendar files. A save or delete asks the
 * reader for the series with the event's UID, edits its libical components in memory, and then
 * writes, creates or removes a file, so a failure before that last step leaves the disk as it was.
 * The case is chosen by whether the record names one occurrence, whether the master repeats, and
 * whether later occurrences are meant too. File operations go through helpers that tell the
 * watcher first. The components of a series belong to the loaded calendar, which must stay alive
 * while they are used.
 */
#include "desktop/vdir/VdirWriter.h"

#include "base/Log.h"
#include "base/SecureRandom.h"
#include "calendar/EventData.h"
#include "desktop/vdir/IcalTimeUtil.h"
#include "desktop/vdir/IcsEventReader.h"
#include "desktop/vdir/IcsEventWriter.h"
#include "desktop/vdir/VdirCalendarFolder.h"
#include "desktop/vdir/VdirError.h"
#include "desktop/vdir/VdirFiles.h"
#include "desktop/vdir/VdirIcal.h"
#include "desktop/vdir/VdirReader.h"
#include "desktop/vdir/VdirWatcher.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <libical/ical.h>
#include <optional>
#include <vector>

namespace Talvorn::Platform::Desktop {

using Marrowgate::Data::EventData;

namespace {

// Fills 16 bytes at random and stamps the version and variant bits on them, which gives a random
// UUID in lower-case hex with hyphens.
std::string NewUid() {
    std::array<std::uint8_t, 16> bytes{};
    Talvorn::Base::SecureRandom::Fill(bytes);
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40); // version 4
    // The top two bits are the variant and must read 10: a random 0xff becomes 0x3f and then 0xbf,
    // so the digit after the third hyphen is 8, 9, a or b.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);
    // 32 hex digits, 4 hyphens and the closing zero take 37 of the 40 bytes.
    char text[40];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

WallTime StartWallOf(const EventData& event) {
    const auto& p = event.period();
    // A whole-day event counts from 00:00 whatever its hour fields hold, so its key depends on the
    // date alone.
    return WallTime{p.startYear, p.startMonth, p.startDay, p.wholeday ? 0 : p.startHour,
                    p.wholeday ? 0 : p.startMinutes};
}

// A series without a master, which has only changed instances, counts as not repeating. Extra
// dates (RDATE) make an event repeat even without a rule.
bool IsRepeating(icalcomponent* master) {
    return master != nullptr && (icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY) != nullptr ||
                                 icalcomponent_get_first_property(master, ICAL_RDATE_PROPERTY) != nullptr);
}

// The master must not be null; callers test IsRepeating first, which rules that out.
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

// Matches on RECURRENCE-ID, the original start, and not on DTSTART, so an instance that was moved
// to another time is still found under the occurrence it replaces. Returns null when that
// occurrence was never changed.
icalcomponent* FindOverride(const IcsSeries& series, const WallTime& occurrence) {
    for (icalcomponent* instance : series.overrides) {
        icalproperty* rid = icalcomponent_get_first_property(instance, ICAL_RECURRENCEID_PROPERTY);
        if (IcalTimeUtil::ToWall(IcalTimeUtil::PropertyTime(rid, instance)).Key() == occurrence.Key()) {
            return instance;
        }
    }
    return nullptr;
}

// libical only detaches a component on removal, so it has to be freed as well. Pointers to it,
// such as those in a series' list of overrides, dangle afterwards.
void RemoveComponent(icalcomponent* calendar, icalcomponent* component) {
    icalcomponent_remove_component(calendar, component);
    icalcomponent_free(component);
}

// A calendar holding copies of the series' components and of every time zone they may use.
IcalPtr CalendarWithSeries(icalcomponent* source, const IcsSeries& series) {
    // The components stay owned by the source calendar, so clones go into the new one. The zones
    // come along because a start time names its zone only by identifier and needs the definition
    // in the same file.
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
    // Starts again from the first property after each removal, since the one just freed can't
    // serve as the place to go on from. Duplicates go too, so exactly one UID is left.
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

void VdirWriter::WriteFile(const VdirCalendarFolder& folder, const std::string& name,
                           const std::string& text) {
    // The announcement has to come before the write, because the watcher runs on its own thread
    // and could see the change at once. If the write fails it is withdrawn; otherwise a later
    // change of this file by another program could pass for our own.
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

std::string VdirWriter::CreateFile(const VdirCalendarFolder& folder, const std::string& preferredName,
                                   const std::string& text) {
    // The callback announces the candidate name it is handed, which need not be the preferred one.
    // The name returned is the one CreateNew reports.
    return VdirFiles::CreateNew(folder.path, preferredName, text, [&](const std::string& candidate) {
        if (m_Watcher) {
            m_Watcher->ExpectOwnChange(folder.path, candidate);
        }
    });
}

void VdirWriter::RemoveFile(const VdirCalendarFolder& folder, const std::string& name) {
    // A removal is a change the watcher can see as well, so it is announced and, on failure,
    // withdrawn just as in WriteFile.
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

std::string VdirWriter::SaveNewEvent(const VdirCalendarFolder& folder, const EventData& event) {
    // The same UID goes into the event and into the file name, and it is what the caller gets back
    // to find the event again.
    std::string uid = NewUid();
    IcalPtr calendar(IcsEventWriter::NewCalendar(event, uid));
    CreateFile(folder, VdirFiles::FileNameForUid(uid), VdirIcal::ToText(calendar.get()));
    return uid;
}

// Picks one of three ways: one occurrence becomes an overriding instance, an occurrence with its
// followers is split off as a new series, and anything else edits the event or whole series in
// place. Only the last two can move the event to another calendar. Errors from finding the series
// or writing the files reach the caller.
void VdirWriter::SaveModifiedEvent(const VdirCalendarFolder& source, const VdirCalendarFolder& target,
                                   const EventData& previous, const EventData& modified, bool alsoFuture) {
    std::string uid = IcsEventReader::UidOf(previous.id());
    VdirReader::LoadedSeries loaded = m_Reader.FindSeries(source, uid);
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
        // An occurrence changed before already has its instance, which is edited in place. A
        // second one with the same RECURRENCE-ID would leave two versions of one occurrence.
        if (instance != nullptr) {
            IcsEventWriter::WriteChanges(instance, previous, modified, false);
        } else {
            instance = icalcomponent_new_clone(series.master);
            // The clone stands for a single occurrence, so it must not carry the rule, extra dates
            // or exceptions that would make it a series of its own.
            for (icalproperty_kind kind : {ICAL_RRULE_PROPERTY, ICAL_RDATE_PROPERTY, ICAL_EXDATE_PROPERTY}) {
                RemoveProperties(instance, kind);
            }
            // Names the occurrence being replaced by its original start, even when the modified
            // event starts at another time.
            icalcomponent_add_property(instance, IcsEventWriter::NewRecurrenceId(series.master, *occurrence));
            icalcomponent_add_component(calendar, instance);
            // The clone still has the master's times, those of the first occurrence, so they are
            // set from the modified event.
            IcsEventWriter::WriteTimes(instance, modified);
            IcsEventWriter::WriteChanges(instance, previous, modified, false);
        }
        WriteFile(source, loaded.fileName, VdirIcal::ToText(calendar));
        return;
    }

    if (occurrence && repeating && alsoFuture) {
        // This and the following occurrences: the old series ends before it, a new one starts with it.
        IcalPtr next(icalcomponent_new_clone(series.master));
        // The clone above is taken before this call because the call shortens the master, while
        // the new series needs the rule as it was.
        if (IcsEventWriter::EndSeriesBefore(series.master, *occurrence)) {
            std::vector<icalcomponent*> later;
            // Overrides are sorted by original start: one that belongs to a Tuesday but was moved
            // to Friday counts as Tuesday. Those from the split onwards are removed and not
            // carried into the new series.
            for (icalcomponent* instance : series.overrides) {
                icalproperty* rid = icalcomponent_get_first_property(instance, ICAL_RECURRENCEID_PROPERTY);
                icaltimetype t = IcalTimeUtil::PropertyTime(rid, instance);
                if (IcalTimeUtil::ToWall(t).Key() >= occurrence->Key()) {
                    later.push_back(instance);
                }
            }
            // The list of overrides keeps the freed pointers after this, so nothing below in this
            // branch may walk it.
            for (icalcomponent* instance : later) {
                RemoveComponent(calendar, instance);
            }
            // The two halves are separate events from here on and must not share a UID, which is
            // the key for finding a series.
            std::string newUid = NewUid();
            SetUid(next.get(), newUid);
            RemoveProperties(next.get(), ICAL_CREATED_PROPERTY);
            icalcomponent_add_property(next.get(), icalproperty_new_created(icaltime_current_time_with_zone(
                                                       icaltimezone_get_utc_timezone())));
            RemoveProperties(next.get(), ICAL_SEQUENCE_PROPERTY);
            // Exceptions before the split belong to the old series.
            std::vector<icalproperty*> early;
            // Collected first and removed afterwards, because removing a property during the walk
            // would upset libical's iterator.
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
                // A count of 0 means the rule has no COUNT. Such a rule, endless or limited by an
                // end date, is kept as it is.
                if (r.count > 0) {
                    // The new series has what was left of the count. The count limits the rule's own
                    // starts, left-out days (EXDATE) included, and not the added ones (RDATE), so those
                    // are counted on a copy of the rule alone.
                    IcalPtr ruleOnly(icalcomponent_new_clone(series.master));
                    RemoveProperties(ruleOnly.get(), ICAL_EXDATE_PROPERTY);
                    RemoveProperties(ruleOnly.get(), ICAL_RDATE_PROPERTY);
                    int before = 0;
                    IcsEventReader::ForEachOccurrence(
                        ruleOnly.get(), INT64_MIN, occurrence->DayNumber(), [&](const icaltimetype& t) {
                            // The bool adds 0 or 1. The range is given in whole days, so the key
                            // comparison leaves out starts on the day of the split that are not
                            // earlier than it.
                            before += IcalTimeUtil::ToWall(t).Key() < occurrence->Key();
                            return true;
                        });
                    // With a count of 10 and a split at the fourth start, 3 come before and the
                    // new series gets 7. The lower limit of 1 matters because 0 would mean no
                    // limit at all.
                    r.count = std::max(1, r.count - before);
                    // The rule was read into a local copy, so the new count takes effect only once
                    // it is set back.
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
            // Ownership passes to the new calendar; without the release both would free the
            // component.
            icalcomponent_add_component(nextCalendar.get(), next.release());
            IcsEventWriter::Touch(series.master);
            // The new series is written first: a crash in between leaves both, never neither.
            CreateFile(target, VdirFiles::FileNameForUid(newUid), VdirIcal::ToText(nextCalendar.get()));
            WriteFile(source, loaded.fileName, VdirIcal::ToText(calendar));
            return;
        }
        // No occurrence before it: the change is one of the whole series.
    }

    // The event itself (or the whole series).
    icalcomponent* component = series.master;
    // The master comes first, then the override of this occurrence, then the first override. The
    // later choices serve files that hold only changed instances.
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
        // The start is remembered before the edit because exceptions name original starts and must
        // move along with the series. Moving it from 09:00 to 10:30 passes a shift of 90 minutes.
        int64_t before = MasterStart(series.master).Key();
        IcsEventWriter::WriteChanges(component, previous, modified, true);
        IcsEventWriter::ShiftExceptions(series.master, series.overrides,
                                        MasterStart(series.master).Key() - before);
        // Tested again because the edit may have taken the repetition away.
        if (!IsRepeating(series.master)) {
            // No longer repeating: its changed instances have nothing left to change.
            for (icalcomponent* instance : series.overrides) {
                RemoveComponent(calendar, instance);
            }
            // The pointers were freed just above, and the code for moving to another calendar
            // walks this list.
            series.overrides.clear();
        }
    } else {
        IcsEventWriter::WriteChanges(component, previous, modified, component == series.master);
    }
    if (target.id == source.id) {
        WriteFile(source, loaded.fileName, VdirIcal::ToText(calendar));
        return;
    }
    // The moved series keeps its UID. The target file is created before the source is touched, so
    // if that fails the event is still in its old calendar.
    IcalPtr moved = CalendarWithSeries(calendar, series);
    CreateFile(target, VdirFiles::FileNameForUid(uid), VdirIcal::ToText(moved.get()));
    if (series.master != nullptr) {
        RemoveComponent(calendar, series.master);
    }
    for (icalcomponent* instance : series.overrides) {
        RemoveComponent(calendar, instance);
    }
    // The file may hold items other than this series, and those must survive; it is removed only
    // when nothing is left in it.
    if (VdirIcal::HasItems(calendar)) {
        WriteFile(source, loaded.fileName, VdirIcal::ToText(calendar));
    } else {
        RemoveFile(source, loaded.fileName);
    }
}

// Removes one occurrence, an occurrence with its followers, or the whole event. An occurrence at
// the master's own start is treated as the whole series.
void VdirWriter::DeleteEvent(const VdirCalendarFolder& folder, const EventData& event, bool alsoFuture) {
    std::string uid = IcsEventReader::UidOf(event.id());
    std::optional<VdirReader::LoadedSeries> found;
    try {
        found = m_Reader.FindSeries(folder, uid);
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
            // False means that no occurrence would remain before this one, so control falls
            // through to deleting the whole event.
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
            // Both steps are needed: without its override alone, the occurrence would come back at
            // its original time from the rule, so the exception date takes it out there too.
            if (icalcomponent* instance = FindOverride(series, *occurrence)) {
                RemoveComponent(calendar, instance);
            }
            IcsEventWriter::AddExdate(series.master, *occurrence);
            changed = true;
        }
        if (changed) {
            IcsEventWriter::Touch(series.master);
            WriteFile(folder, found->fileName, VdirIcal::ToText(calendar));
            return;
        }
    }
    // The whole event.
    if (series.master != nullptr) {
        RemoveComponent(calendar, series.master);
    }
    // Changed instances go with their master; left behind, they would still count as events of
    // this UID.
    for (icalcomponent* instance : series.overrides) {
        RemoveComponent(calendar, instance);
    }
    if (VdirIcal::HasItems(calendar)) {
        WriteFile(folder, found->fileName, VdirIcal::ToText(calendar));
    } else {
        RemoveFile(folder, found->fileName);
    }
}

} // namespace Talvorn::Platform::Desktop
