#pragma once

// The central store: the single in-memory home of the four persisted records, loaded by its boot step and
// saved file by file through the save scheduler. Screens change the records in place through the static
// accessors and then call Save for the touched file.
//
// It also builds the backup document, restores from one after asking the user, writes the widget data
// when the app goes to the background, and joins every record into one text for the bug report.

#include "boot/IBootInitializable.h"
#include "boot/IFirstBootSource.h"
#include "boot/Singleton.h"
#include "calendar/EventData.h"
#include "calendar/EventList.h"
#include "calendar/LocalCalendarData.h"
#include "calendar/PeriodParam.h"
#include "color/ColorTable.h"
#include "data/ApplicationSetting.h"
#include "data/LocalData.h"
#include "data/TemporaryData.h"
#include "savedata/eSaveFile.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Marrowgate::Data {

class DatabaseEventContext;

class Database : public Boot::Singleton<Database>,
                 public Boot::IBootInitializable,
                 public Boot::IFirstBootSource {
public:
    static constexpr const char* TypeName() { return "Database"; }
    static constexpr std::string_view kMissingRequiredDataError = "必須データのいずれかが欠損しています。";

    // ----- Records (of the live store; std::logic_error before the boot step has filled them)
    static ApplicationSetting& applicationSetting();
    static LocalData& localData();
    static LocalCalendarData& localCalendarData();
    static TemporaryData& temporaryData();
    // Loaded from the colour table asset on first use and kept.
    static const ColorTable& colorTable();
    static bool isFirstBoot();
    // A live store exists and its boot step has filled the records.
    static bool IsLoaded();

    // A save file of which no copy could be loaded while copies of it exist: the damaged copies were kept
    // beside them before anything could replace them, and the record was given its defaults (or, for the
    // local data and the local calendars, the boot stopped).
    struct DamagedSaveFile {
        SaveData::eSaveFile file;
        std::vector<std::string> damaged; // paths of the damaged copies (current, backup)
        std::vector<std::string> kept;    // where they were kept
        bool usesDefaults = false;
    };
    // Of the store's last boot step (empty without a store).
    static std::vector<DamagedSaveFile> damagedSaveFiles();
    // The account of one for the user, e.g. "ApplicationSetting.json and ApplicationSetting.bak were
    // damaged; kept as /data/ApplicationSetting.json.damaged-20240305T083000Z,
    // /data/ApplicationSetting.bak.damaged-20240305T083000Z; using defaults".
    static std::string DescribeDamage(const DamagedSaveFile& damage);
    // Its first part, "<copy> [and <copy>] was/were damaged", each copy's path shown as `name` makes it.
    static std::string DescribeDamagedCopies(const DamagedSaveFile& damage,
                                             const std::function<std::string(const std::string&)>& name);

    // ----- Saving: the record of the file goes to the save scheduler, which raises its revision and
    // writes it after the quiet period. A value outside the enumeration does nothing.
    static void Save(SaveData::eSaveFile file);
    static void SaveAll();

    // ----- Events of the local calendars
    // Gives the event a new identifier, adds it and saves; returns the identifier.
    static std::string SaveNewEvent(EventData ev);
    // Returns the identifier the edit is stored under (a new one when a later occurrence left its series).
    static std::string ReplaceEvent(const EventData& previous, const EventData& modified);
    static void DeleteEvent(const EventData& ev);
    // Several at once, one save.
    static void DeleteEvents(const std::vector<EventData>& events);
    static EventList GetEvents(std::string_view calendarId, const PeriodParam& period);
    static EventList GetEventsByStart(std::string_view calendarId, const PeriodParam& period);
    // Only those whose workplace (location before the break time) is `workplace`.
    static EventList GetWorkplaceEventsByStart(std::string_view calendarId, const PeriodParam& period,
                                               std::string_view workplace);
    static bool HasDisplayEvent(std::string_view calendarId, Talvorn::Platform::DateTime day);

    // Days, with fraction, since the first use.
    static double GetTotalDaysFromUsingApp();

    // ----- Backup and restore
    // Builds the backup document and hands it to the cloud drive; false (and nothing happens) when a
    // record is missing. The upload's outcome arrives later as a native callback.
    bool MakeBackupNow();
    // The backup document's text, or nullopt when a record is missing.
    std::optional<std::string> CreateBackupJson() const;
    // Asks the user and, on OK, replaces the settings, the local data and the local calendars with the
    // document's, saves everything and asks for a restart. A text that is not a backup document shows the
    // restore-failed dialog and changes nothing. The temporary data is kept.
    void RestoreWithBackup(const std::string& backupJson);

    // The gate of the work done when the app goes to the background.
    void SetEnableSaveBackup(bool enable) { m_EnableSaveBackup = enable; }
    bool enableSaveBackup() const { return m_EnableSaveBackup; }
    // Going to the background: logs the gate and writes the widget data when allowed.
    void SaveBackupToCloud();
    // Writes the widget data when the gate is open and the three records exist.
    void SaveSharedData();
    // Builds and writes the widget document from the three records; installed by the widget code. Without
    // one, SaveSharedData has nothing to write.
    using SharedDataWriter =
        std::function<void(const ApplicationSetting&, const LocalData&, const LocalCalendarData&)>;
    static void SetSharedDataWriter(SharedDataWriter writer);

    // The four records, each as indented JSON and a line break, for the bug report.
    std::string CreateAllDataJson() const;

    // ----- Boot
    Talvorn::Engine::Step Initialize(Boot::BootInitializeContext& context) override;
    bool IsFirstBoot() const override { return m_FirstBoot; }

protected:
    void InitializeOnAwake() override;
    void FinalizeOnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    static Database& Live();
    void Load(Boot::BootInitializeContext& context);
    void ApplyRestore(ApplicationSetting applicationSetting, LocalData localData,
                      LocalCalendarData localCalendarData);
    void InstallEventContext();
    // Keeps the damaged copies of a file that failed to load, logs the warning and remembers it.
    void KeepDamaged(SaveData::eSaveFile file, bool usesDefaults);
    static bool IsDeviceCalendarAuthorized();

    std::optional<ApplicationSetting> m_ApplicationSetting;
    std::optional<LocalData> m_LocalData;
    std::optional<LocalCalendarData> m_LocalCalendarData;
    std::optional<TemporaryData> m_TemporaryData;
    std::optional<ColorTable> m_ColorTable;
    bool m_FirstBoot = false;
    std::vector<DamagedSaveFile> m_DamagedSaveFiles;
    bool m_EnableSaveBackup = false;
    std::shared_ptr<const DatabaseEventContext> m_EventContext;
    // The live store once its boot step has filled the records; cleared when it goes.
    static inline Database* s_Loaded = nullptr;
};

} // namespace Marrowgate::Data
