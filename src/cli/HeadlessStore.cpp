/*
 * Boots the app's services over a private copy of a data directory and tears them down again.
 * Opening runs in a fixed order: copy the files, point the data and cache directories at the copy,
 * check the required records, install the calendar store, then boot. Each step relies on the one
 * before, and a failure at any of them returns no store. Messages that may name the copy are
 * rewritten to name the user's directory before they leave.
 */
#include "cli/HeadlessStore.h"

#include "app/AppScenes.h"
#include "app/DesktopSettings.h"
#include "base/Log.h"
#include "boot/BootSceneInitializer.h"
#include "calendar/LocalCalendarData.h"
#include "cli/ScratchFolder.h"
#include "data/Database.h"
#include "data/LocalData.h"
#include "desktop/DesktopPlugins.h"
#include "desktop/vdir/VdirCalendarStore.h"
#include "device/DeviceCalendarManager.h"
#include "device/NativeCallbackReceiver.h"
#include "platform/Environment.h"
#include "savedata/SaveDataManager.h"
#include "savedata/SaveFilePath.h"
#include "savedata/eSaveFile.h"
#include "savedata/eSaveFileExtension.h"

#include <cstdlib>
#include <fmt/format.h>
#include <system_error>
#include <vector>

namespace Talvorn::Cli {

namespace {

using Marrowgate::SaveData::eSaveFile;
using Marrowgate::SaveData::eSaveFileExtension;
using Marrowgate::SaveData::SaveDataManager;

constexpr const char* kDesktopSettingsFile = "DesktopSettings.json";
constexpr int kBootFrameBudget = 600;

// An empty path tells the caller that no folder was made and that the reason is in error.
std::filesystem::path MakeScratchDirectory(std::string& error) {
    std::error_code code;
    const std::filesystem::path base = std::filesystem::temp_directory_path(code);
    if (code) {
        error = "no temporary directory: " + code.message();
        return {};
    }
    return ScratchFolder::Create(base, error);
}

// `text` with the scratch folder's path put back to the data directory's, so that a message names the
// user's file and not its copy, which is gone by the time anyone reads it.
std::string InDataDirectory(std::string text, const std::string& scratch, std::string dataDirectory) {
    // Trailing slashes go because the text after the scratch path brings its own: with "/data/",
    // "<scratch>/a.json" becomes "/data/a.json". A lone "/" is kept.
    while (dataDirectory.size() > 1 && dataDirectory.back() == '/') {
        dataDirectory.pop_back();
    }
    // The search resumes behind the inserted text, so a data directory whose path contains the
    // scratch path cannot make this loop run forever.
    for (std::size_t at = text.find(scratch); at != std::string::npos;
         at = text.find(scratch, at + dataDirectory.size())) {
        text.replace(at, scratch.size(), dataDirectory);
    }
    return text;
}

// The last error the boot logged, the reason a failed boot gives.
std::string LastError(const Base::CapturingLogSink& sink) {
    // The latest error wins when several were logged; the fixed text covers a boot that stopped
    // without logging one.
    const auto errors = sink.Messages(Base::LogLevel::Error);
    return errors.empty() ? std::string("the boot did not finish") : errors.back();
}

} // namespace

std::unique_ptr<HeadlessStore> HeadlessStore::Open(const Options& options, std::string& error) {
    std::error_code code;
    const std::filesystem::path source(options.dataDirectory);
    // The error_code overloads report trouble as false instead of throwing, so an unreadable path
    // ends in a message too.
    if (!std::filesystem::is_directory(source, code)) {
        error = std::filesystem::exists(source, code)
                    ? fmt::format("\"{}\" is not a directory", options.dataDirectory)
                    : fmt::format("the data directory \"{}\" does not exist", options.dataDirectory);
        return nullptr;
    }
    // The constructor is private, which rules out make_unique. From here on every early return
    // destroys the store, and its destructor removes whatever scratch folder was made.
    std::unique_ptr<HeadlessStore> store(new HeadlessStore());
    store->m_Scratch = MakeScratchDirectory(error);
    if (store->m_Scratch.empty()) {
        return nullptr;
    }
    if (!store->CopySaveFiles(source, error)) {
        return nullptr;
    }
    // This has to come before the first load: the save data manager is given only the kind of
    // file, so the directory set here decides whether it reads the copy or something else.
    Platform::SetDataDirectory(store->m_Scratch.string());
    Platform::SetCacheDirectory((store->m_Scratch / "cache").string());

    if (std::string reason = CheckRequiredRecords(); !reason.empty()) {
        error = InDataDirectory(std::move(reason), store->m_Scratch.string(), options.dataDirectory);
        return nullptr;
    }

    // The folder of calendars: the flag, else the one the app remembered (read from the copy; remembering a
    // new one writes the copy only). The store is read, never watched: one answer is all the tool needs.
    if (const std::string root = App::ResolveCalendarsDirectory(options.calendars); !root.empty()) {
        // With no folder given or remembered the pointer stays null, and the later uses in this
        // class test for that.
        store->m_Calendars = std::make_shared<Platform::Desktop::VdirCalendarStore>(
            root, &Marrowgate::Platform::NativeCallbackReceiver::SendNativeMessage);
    }
    Platform::Desktop::InstallDesktopPlugins(store->m_Calendars);

    if (!store->Boot(error)) {
        error = InDataDirectory(std::move(error), store->m_Scratch.string(), options.dataDirectory);
        return nullptr;
    }
    // A folder named on the command line is read even where the app's switches for device calendars and
    // holidays are off (they are on a new data set, until the user turns them on): that is what the user
    // asked for. Only this run's copy of the settings changes.
    if (options.calendars && store->m_Calendars) {
        // One switch being off is enough to turn both on. The boot has already run under the old
        // settings, so the calendars are loaded again and the cached events dropped only after the
        // switches have changed.
        auto& setting = Marrowgate::Data::Database::applicationSetting();
        if (!setting.useDeviceCalendar() || !setting.displayHolidays()) {
            setting.SetUseDeviceCalendar(true);
            setting.SetDisplayHolidays(true);
            auto* calendars = Marrowgate::Data::DeviceCalendarManager::Instance();
            calendars->LoadCalendars();
            calendars->ClearEventCache();
            store->m_Warnings.push_back(fmt::format(
                "device calendars are off in the app's settings; reading \"{}\" as asked (the settings are "
                "left as they are)",
                store->m_Calendars->root().string()));
        }
    }
    // The app kept the damaged copies in the scratch folder only: the tool never writes the data directory.
    for (const Marrowgate::Data::Database::DamagedSaveFile& damage :
         Marrowgate::Data::Database::damagedSaveFiles()) {
        // The description is built from paths in the scratch folder, so the callback maps each one
        // back to the data directory as it goes in.
        const std::string copies =
            Marrowgate::Data::Database::DescribeDamagedCopies(damage, [&](const std::string& path) {
                return InDataDirectory(path, store->m_Scratch.string(), options.dataDirectory);
            });
        store->m_Warnings.push_back(copies + "; using defaults (the data directory is left as it is)");
    }
    return store;
}

// Also runs for a store whose opening failed, so either member may be unset. The runtime is quit,
// ticked once more and destroyed before the folder goes, because the app's data directory still
// points there.
HeadlessStore::~HeadlessStore() {
    if (m_Runtime) {
        m_Runtime->Quit();
        m_Runtime->Tick();
        m_Runtime.reset();
    }
    if (!m_Scratch.empty()) {
        ScratchFolder::Remove(m_Scratch);
    }
}

std::vector<Platform::Desktop::VdirSkippedFile> HeadlessStore::SkippedCalendarFiles() const {
    return m_Calendars ? m_Calendars->SkippedFiles() : std::vector<Platform::Desktop::VdirSkippedFile>{};
}

// A file that does not exist is passed over without an error; whether the required ones are there
// is decided later by CheckRequiredRecords. Main, temporary and backup copies are all taken, so
// that a load from the scratch folder finds the same candidates as one from the source.
bool HeadlessStore::CopySaveFiles(const std::filesystem::path& from, std::string& error) const {
    std::vector<std::string> names;
    for (eSaveFile file : Marrowgate::SaveData::kAllSaveFiles) {
        const Marrowgate::SaveData::SaveFilePath path(file);
        for (eSaveFileExtension kind :
             {eSaveFileExtension::Json, eSaveFileExtension::Temp, eSaveFileExtension::Backup}) {
            names.push_back(path.FileName() + std::string(Marrowgate::SaveData::FileSuffix(kind)));
        }
    }
    // The desktop settings are not one of the listed save files, so they are added by name.
    names.emplace_back(kDesktopSettingsFile);
    for (const std::string& name : names) {
        std::error_code code;
        const std::filesystem::path file = from / name;
        if (!std::filesystem::exists(file, code)) {
            continue;
        }
        std::filesystem::copy_file(file, m_Scratch / name, code);
        if (code) {
            error = fmt::format("cannot read \"{}\": {}", file.string(), code.message());
            return false;
        }
    }
    return true;
}

// Reads the copy, so its messages can carry scratch paths, which Open replaces. A failed load is
// reported before a missing file, and both files missing gets a reason of its own, since that
// means a folder without the app's data rather than a data set with a gap.
std::string HeadlessStore::CheckRequiredRecords() {
    auto localData = SaveDataManager::Load<Marrowgate::Data::LocalData>(eSaveFile::LocalData);
    if (localData.isFailed()) {
        return localData.errorMessage;
    }
    auto calendarData =
        SaveDataManager::Load<Marrowgate::Data::LocalCalendarData>(eSaveFile::LocalCalendarData);
    if (calendarData.isFailed()) {
        return calendarData.errorMessage;
    }
    if (localData.isNotFound() && calendarData.isNotFound()) {
        return "no save files (" + localData.errorMessage + ")";
    }
    if (localData.isNotFound()) {
        return std::string(Marrowgate::Data::Database::kMissingRequiredDataError) + " (" +
               localData.errorMessage + ")";
    }
    if (calendarData.isNotFound()) {
        return std::string(Marrowgate::Data::Database::kMissingRequiredDataError) + " (" +
               calendarData.errorMessage + ")";
    }
    return {};
}

// Success takes more than getting through the boot scene within the frame budget: the database
// must be loaded and the device calendar manager must exist, as Open uses that instance without a
// further check.
bool HeadlessStore::Boot(std::string& error) {
    auto captured = std::make_shared<Base::CapturingLogSink>();
    Base::Log::AddSink(captured);
    m_Runtime = std::make_unique<Engine::Runtime>(Engine::ClockMode::Virtual);
    App::RegisterAppScenes(*m_Runtime);
    m_Runtime->LoadScene(App::kBootScene);
    const bool booted = App::TickThroughBoot(*m_Runtime, kBootFrameBudget) &&
                        Marrowgate::Data::Database::IsLoaded() &&
                        Marrowgate::Data::DeviceCalendarManager::Instance() != nullptr;
    // The sink is detached on success and failure alike; the shared pointer keeps its messages
    // readable for LastError.
    Base::Log::RemoveSink(captured);
    if (!booted) {
        error = LastError(*captured);
    }
    return booted;
}

} // namespace Talvorn::Cli
