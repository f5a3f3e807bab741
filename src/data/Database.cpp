/*
 * Fills the four in-memory records from their save files at boot, hands out references to them and
 * passes changed ones to the save scheduler. Load settles whether there is an existing store, a
 * first boot or an error; only the first two reach its end, where the store is marked as loaded
 * and its event context installed. From then on a caller changes a record in place and calls Save,
 * while the event methods do both steps themselves. On teardown the scheduler lets go of the
 * records before the mark and the context are cleared.
 */
#include "data/Database.h"

#include "base/Log.h"
#include "data/DatabaseEventContext.h"
#include "engine/Runtime.h"
#include "platform/Environment.h"
#include "savedata/DamagedCopyKeeper.h"
#include "savedata/SaveDataManager.h"
#include "savedata/SaveFilePath.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <stdexcept>

namespace Marrowgate::Data {

using SaveData::eSaveFile;
using SaveData::SaveDataManager;
using Talvorn::Engine::Step;
namespace Log = Talvorn::Base::Log;

namespace {

// Turns access to an empty record into an exception that carries its name, instead of
// dereferencing an empty optional. The reference points into the store, so it must not outlive it.
template <class T> T& Required(std::optional<T>& record, const char* name) {
    if (!record) {
        throw std::logic_error(std::string("Database: ") + name + " is not loaded");
    }
    return *record;
}

// Only marked: a large record changed by many taps in a row is serialised once, when it is written.
template <class T> void SaveRecord(eSaveFile file, std::optional<T>& record) {
    // An empty record is passed over, so its file is left alone. Load therefore has to fill a
    // record before it asks for a save.
    if (!record) {
        return;
    }
    // Without a scheduler the change stays in memory only, and the caller is not told.
    if (SaveDataManager* saves = SaveDataManager::Instance()) {
        saves->SaveDeferred(file, *record);
    }
}

// Whether the file has copies but none that loads. The loader reads a file without a current copy as not
// found even when its backup is there; a backup it did not take is damaged, and the next saves would
// replace it.
template <class T> bool IsDamaged(const SaveData::SaveDataLoadResult<T>& result, eSaveFile file) {
    // With the current file gone but its backup present, the load says not found and the file test
    // makes this true. With neither present both parts are false, and the file counts as simply
    // missing.
    return result.isFailed() || (result.isNotFound() && Talvorn::Platform::Files().IsFile(
                                                            SaveData::SaveFilePath(file).BackupPath()));
}

} // namespace

// Checks only that a store exists, not that its records are filled; the record accessors add that
// second check through Required.
Database& Database::Live() {
    Database* live = Instance();
    if (live == nullptr) {
        throw std::logic_error("Database: no live store");
    }
    return *live;
}

bool Database::IsLoaded() {
    // Load sets the pointer once all four records hold values, so code that runs during the first
    // load still gets false.
    return s_Loaded != nullptr;
}

ApplicationSetting& Database::applicationSetting() {
    return Required(Live().m_ApplicationSetting, "ApplicationSetting");
}
LocalData& Database::localData() {
    return Required(Live().m_LocalData, "LocalData");
}
LocalCalendarData& Database::localCalendarData() {
    return Required(Live().m_LocalCalendarData, "LocalCalendarData");
}
TemporaryData& Database::temporaryData() {
    return Required(Live().m_TemporaryData, "TemporaryData");
}
// Needs a store but not a finished load: before Load has run, the answer is false.
bool Database::isFirstBoot() {
    return Live().m_FirstBoot;
}

const ColorTable& Database::colorTable() {
    Database& live = Live();
    if (!live.m_ColorTable) {
        live.m_ColorTable = ColorTable::Load();
    }
    return *live.m_ColorTable;
}

void Database::Save(eSaveFile file) {
    Database& live = Live();
    switch (file) {
    case eSaveFile::ApplicationSetting:
        SaveRecord(file, live.m_ApplicationSetting);
        break;
    case eSaveFile::LocalData:
        SaveRecord(file, live.m_LocalData);
        break;
    case eSaveFile::LocalCalendarData:
        SaveRecord(file, live.m_LocalCalendarData);
        break;
    case eSaveFile::TemporaryData:
        SaveRecord(file, live.m_TemporaryData);
        break;
    }
}

void Database::SaveAll() {
    for (eSaveFile file : SaveData::kAllSaveFiles) {
        Save(file);
    }
}

// The event is taken by value, so the new identifier goes on the copy. The caller's own event
// keeps its old one, and the returned identifier is the one to use afterwards.
std::string Database::SaveNewEvent(EventData ev) {
    ev.SetRandomID();
    localCalendarData().AddNewEvent(ev);
    Save(eSaveFile::LocalCalendarData);
    return ev.id();
}

std::string Database::ReplaceEvent(const EventData& previous, const EventData& modified) {
    std::string id = localCalendarData().ReplaceEvent(previous, modified);
    Save(eSaveFile::LocalCalendarData);
    return id;
}

void Database::DeleteEvent(const EventData& ev) {
    localCalendarData().DeleteEvent(ev);
    Save(eSaveFile::LocalCalendarData);
}

void Database::DeleteEvents(const std::vector<EventData>& events) {
    // Returns before the record is touched, so an empty list marks nothing for saving.
    if (events.empty()) {
        return;
    }
    localCalendarData().DeleteEvents(events);
    Save(eSaveFile::LocalCalendarData);
}

EventList Database::GetEvents(std::string_view calendarId, const PeriodParam& period) {
    return localCalendarData().GetLocalEvents(calendarId, period);
}

EventList Database::GetEventsByStart(std::string_view calendarId, const PeriodParam& period) {
    return localCalendarData().GetLocalEventsByStart(calendarId, period);
}

EventList Database::GetWorkplaceEventsByStart(std::string_view calendarId, const PeriodParam& period,
                                              std::string_view workplace) {
    return localCalendarData().GetLocalWorkplaceEventsByStart(calendarId, period, workplace);
}

bool Database::HasDisplayEvent(std::string_view calendarId, Talvorn::Platform::DateTime day) {
    // Reads the settings as well as the local calendars, so both records must be loaded.
    return localCalendarData().HasDisplayEvent(calendarId, day, applicationSetting().displayShiftOneDay());
}

double Database::GetTotalDaysFromUsingApp() {
    return localData().GetTotalDaysFromUsingApp();
}

// ----- Boot

void Database::InitializeOnAwake() {
    // The gate starts closed: SaveSharedData writes nothing until SetEnableSaveBackup(true) is
    // called.
    m_EnableSaveBackup = false;
}

void Database::FinalizeOnDestroy() {
    // Writes still waiting for the records take their snapshots before the records go (the scheduler of
    // this runtime, looked up without the warning of a missing one).
    for (SaveDataManager* saves : GetRuntime().FindObjectsOfType<SaveDataManager>(true)) {
        for (eSaveFile file : SaveData::kAllSaveFiles) {
            saves->ReleaseRecord(file);
        }
    }
    // Cleared only if it still points here, so a store that has since marked itself as loaded
    // keeps its mark. The event context below is guarded in the same way.
    if (s_Loaded == this) {
        s_Loaded = nullptr;
    }
    if (m_EventContext && EventContext::Current() == m_EventContext) {
        EventContext::SetCurrent(nullptr);
    }
    m_EventContext.reset();
}

// Nothing is awaited, so Load runs through in one go; a failure is reported through the context,
// not thrown from here.
Step Database::Initialize(Boot::BootInitializeContext& context) {
    Load(context);
    co_return;
}

std::vector<Database::DamagedSaveFile> Database::damagedSaveFiles() {
    const Database* live = Instance();
    // Uses Instance instead of Live, so asking without a store does not throw.
    return live != nullptr ? live->m_DamagedSaveFiles : std::vector<DamagedSaveFile>();
}

std::string Database::DescribeDamagedCopies(const DamagedSaveFile& damage,
                                            const std::function<std::string(const std::string&)>& name) {
    if (damage.damaged.empty()) {
        return fmt::format("{}.json was damaged", ToString(damage.file));
    }
    std::vector<std::string> names;
    for (const std::string& path : damage.damaged) {
        names.push_back(name(path));
    }
    // One path gives "LocalData.json was damaged"; two give "LocalData.json and LocalData.bak were
    // damaged".
    return fmt::format("{} {} damaged", fmt::join(names, " and "), names.size() > 1 ? "were" : "was");
}

std::string Database::DescribeDamage(const DamagedSaveFile& damage) {
    std::string text = DescribeDamagedCopies(
        damage, [](const std::string& path) { return path.substr(path.find_last_of('/') + 1); });
    text += damage.kept.empty() ? std::string("; no copy could be kept")
                                : fmt::format("; kept as {}", fmt::join(damage.kept, ", "));
    text += damage.usesDefaults ? "; using defaults" : "; the boot stops";
    return text;
}

void Database::KeepDamaged(eSaveFile file, bool usesDefaults) {
    SaveData::DamagedCopyKeeper::Outcome outcome = SaveData::DamagedCopyKeeper::Keep(file);
    DamagedSaveFile damage{file, std::move(outcome.damaged), std::move(outcome.kept), usesDefaults};
    // The text has to be made before the next line moves the damage record away.
    Log::Warning("[Database.Load] " + DescribeDamage(damage));
    m_DamagedSaveFiles.push_back(std::move(damage));
}

// The local data and the local calendars count as a pair: both loaded means an existing store,
// both not found a first boot, one of each an error. The settings and the temporary data never
// stop the boot; they fall back on defaults.
void Database::Load(Boot::BootInitializeContext& context) {
    m_DamagedSaveFiles.clear();
    auto localData = SaveDataManager::Load<LocalData>(eSaveFile::LocalData);
    if (localData.isFailed()) {
        // The boot stops and writes nothing, but whatever the user does next (mend the file by hand, delete
        // the data) should not be the end of the only copy.
        KeepDamaged(eSaveFile::LocalData, false);
        context.SetError(localData.errorMessage);
        return;
    }
    auto localCalendarData = SaveDataManager::Load<LocalCalendarData>(eSaveFile::LocalCalendarData);
    if (localCalendarData.isFailed()) {
        KeepDamaged(eSaveFile::LocalCalendarData, false);
        context.SetError(localCalendarData.errorMessage);
        return;
    }

    // Members are filled only from here on, so the error returns above leave the records as they
    // were.
    if (localData.isSuccess() && localCalendarData.isSuccess()) {
        m_LocalData = std::move(*localData.data);
        m_LocalCalendarData = std::move(*localCalendarData.data);
        m_FirstBoot = false;
        if (m_LocalData->IsVersionUp()) {
            m_LocalData->SetCurrentAppVersion();
            m_LocalData->SetShowUpgrade(true);
            // Works before s_Loaded is set, because Save goes through Live, which needs only the
            // instance, and m_LocalData is already filled.
            Save(eSaveFile::LocalData);
        }
        auto applicationSetting = SaveDataManager::Load<ApplicationSetting>(eSaveFile::ApplicationSetting);
        if (applicationSetting.isSuccess()) {
            m_ApplicationSetting = std::move(*applicationSetting.data);
        } else {
            // Missing settings are simply defaults; damaged ones are kept before the defaults replace them.
            if (IsDamaged(applicationSetting, eSaveFile::ApplicationSetting)) {
                KeepDamaged(eSaveFile::ApplicationSetting, true);
            }
            // Must come before the Save, which skips an empty record.
            m_ApplicationSetting.emplace();
            Save(eSaveFile::ApplicationSetting);
        }
        auto temporaryData = SaveDataManager::Load<TemporaryData>(eSaveFile::TemporaryData);
        if (temporaryData.isSuccess()) {
            m_TemporaryData = std::move(*temporaryData.data);
        } else {
            if (IsDamaged(temporaryData, eSaveFile::TemporaryData)) {
                KeepDamaged(eSaveFile::TemporaryData, true);
            }
            m_TemporaryData.emplace();
            Save(eSaveFile::TemporaryData);
        }
    } else if (localData.isNotFound() && localCalendarData.isNotFound()) {
        // A first boot writes defaults over all four files; damaged copies left there are kept first.
        if (IsDamaged(localData, eSaveFile::LocalData)) {
            KeepDamaged(eSaveFile::LocalData, true);
        }
        if (IsDamaged(localCalendarData, eSaveFile::LocalCalendarData)) {
            KeepDamaged(eSaveFile::LocalCalendarData, true);
        }
        // Loaded only to test for damage; settings that do load are not used, since a first boot
        // starts every record from its defaults.
        if (IsDamaged(SaveDataManager::Load<ApplicationSetting>(eSaveFile::ApplicationSetting),
                      eSaveFile::ApplicationSetting)) {
            KeepDamaged(eSaveFile::ApplicationSetting, true);
        }
        if (IsDamaged(SaveDataManager::Load<TemporaryData>(eSaveFile::TemporaryData),
                      eSaveFile::TemporaryData)) {
            KeepDamaged(eSaveFile::TemporaryData, true);
        }
        m_LocalData.emplace();
        m_LocalData->SetCurrentAppVersion();
        // The opposite of the version-up path: a first boot has no earlier version to upgrade
        // from.
        m_LocalData->SetShowUpgrade(false);
        m_LocalData->ResetStartUsingAppTicks();
        m_LocalCalendarData.emplace();
        m_ApplicationSetting.emplace();
        m_TemporaryData.emplace();
        m_FirstBoot = true;
        // All four records are filled by now, so none is skipped.
        SaveAll();
    } else {
        // For example, LocalData loads but LocalCalendarData is not found. Stopping here, before
        // anything is saved, leaves the file that did load untouched.
        context.SetError(std::string(kMissingRequiredDataError));
        return;
    }
    s_Loaded = this;
    InstallEventContext();
}

void Database::InstallEventContext() {
    // The store keeps its own pointer so that FinalizeOnDestroy can tell whether the current
    // context is still this one.
    m_EventContext = std::make_shared<DatabaseEventContext>();
    EventContext::SetCurrent(m_EventContext);
}

} // namespace Marrowgate::Data
