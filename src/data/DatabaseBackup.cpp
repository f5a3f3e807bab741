// The store's backup document, restore flow, widget data and all-data text.

#include "base/Log.h"
#include "data/BackupOnCloud.h"
#include "data/Database.h"
#include "data/SaveFileRevision.h"
#include "data/dialog/DialogWrapper.h"
#include "engine/Runtime.h"
#include "platform/plugin/IGoogleCalendar.h"
#include "platform/plugin/IGoogleDriveManager.h"
#include "platform/plugin/PluginFactory.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <fmt/format.h>

namespace Marrowgate::Data {

using SaveData::eSaveFile;
namespace Log = Talvorn::Base::Log;
namespace Plugins = Talvorn::Platform::Plugins;

namespace {

Database::SharedDataWriter& SharedWriter() {
    static Database::SharedDataWriter writer;
    return writer;
}

// The device calendar's access status that lets the app read it.
constexpr int kPermissionOk = 1;

// The revision a restored record is given before it is saved (the save adds one): the document's own,
// unless a copy on disk or the record in memory has one as high or higher, which the next load would
// prefer. Restored data must be what loads after the restart.
template <class T> void RaiseAboveStored(T& restored, eSaveFile file, std::int64_t inMemory) {
    std::int64_t floor = std::max(inMemory, SaveFileRevision::HighestDeclared(file).value_or(-1));
    if (restored.revision() > floor) {
        return;
    }
    restored.SetRevision(std::min<std::int64_t>(floor, INT64_MAX - 1));
}

} // namespace

std::optional<std::string> Database::CreateBackupJson() const {
    if (!m_ApplicationSetting || !m_LocalData || !m_LocalCalendarData) {
        return std::nullopt;
    }
    return BackupOnCloud(*m_ApplicationSetting, *m_LocalData, *m_LocalCalendarData).ToJson();
}

bool Database::MakeBackupNow() {
    const std::optional<std::string> json = CreateBackupJson();
    if (!json) {
        return false;
    }
    // The answer comes back as a native callback; desktop implementations need no activity object.
    Plugins::Create<Talvorn::Platform::IGoogleDriveManager>()->MakeBackupNow(std::string(), *json);
    return true;
}

bool Database::IsDeviceCalendarAuthorized() {
    try {
        return Plugins::Create<Talvorn::Platform::IGoogleCalendar>()->GetPermissionStatus() == kPermissionOk;
    } catch (const std::exception& error) {
        // Without an answer the restored settings must not rely on the device calendar.
        Log::Warning(fmt::format("[Database.RestoreWithBackup] calendar access unknown: {}", error.what()));
        return false;
    }
}

void Database::RestoreWithBackup(const std::string& backupJson) {
    auto dialogs = Dialog::DialogWrapper::Current();
    std::optional<BackupOnCloud> backup =
        backupJson.empty() ? std::nullopt : BackupOnCloud::Parse(backupJson);
    Talvorn::Engine::Ref<Database> self = Talvorn::Engine::Ref<Database>::From(this);
    if (!backup) {
        Log::Warning("[Database.RestoreWithBackup] the document is not a backup");
        dialogs->ShowRestoreFailed([self] {
            if (Database* live = self.Get()) {
                live->SetEnableSaveBackup(true);
            }
        });
        return;
    }
    const std::string creationDate = backup->creationDate();
    // The document waits in the dialog's action until the user answers.
    auto document = std::make_shared<BackupOnCloud>(std::move(*backup));
    dialogs->ShowRestoreWithBackup(
        creationDate,
        [self, document] {
            Database* live = self.Get();
            if (live == nullptr) {
                return;
            }
            live->ApplyRestore(std::move(document->applicationSetting()), std::move(document->localData()),
                               std::move(document->localCalendarData()));
            Dialog::DialogWrapper::Current()->ShowRebootApp([] {
                // Quitting flushes the pending saves.
                if (auto* runtime = Talvorn::Engine::Runtime::Current()) {
                    runtime->Quit();
                }
            });
        },
        [self] {
            if (Database* live = self.Get()) {
                live->SetEnableSaveBackup(true);
            }
        });
}

void Database::ApplyRestore(ApplicationSetting applicationSetting, LocalData localData,
                            LocalCalendarData localCalendarData) {
    if (applicationSetting.displayHolidays() || applicationSetting.useDeviceCalendar()) {
        if (!IsDeviceCalendarAuthorized()) {
            applicationSetting.SetDisplayHolidays(false);
            applicationSetting.SetUseDeviceCalendar(false);
        }
    }
    RaiseAboveStored(applicationSetting, eSaveFile::ApplicationSetting,
                     m_ApplicationSetting ? m_ApplicationSetting->revision() : -1);
    RaiseAboveStored(localData, eSaveFile::LocalData, m_LocalData ? m_LocalData->revision() : -1);
    RaiseAboveStored(localCalendarData, eSaveFile::LocalCalendarData,
                     m_LocalCalendarData ? m_LocalCalendarData->revision() : -1);
    m_ApplicationSetting = std::move(applicationSetting);
    m_LocalData = std::move(localData);
    m_LocalCalendarData = std::move(localCalendarData);
    if (!m_TemporaryData) {
        m_TemporaryData.emplace();
    }
    SaveAll();
    Log::Info("[Database.RestoreWithBackup] restored; waiting for the restart");
}

void Database::SetSharedDataWriter(SharedDataWriter writer) {
    SharedWriter() = std::move(writer);
}

void Database::SaveSharedData() {
    if (!m_EnableSaveBackup || !m_ApplicationSetting || !m_LocalData || !m_LocalCalendarData) {
        return;
    }
    if (const SharedDataWriter& writer = SharedWriter()) {
        writer(*m_ApplicationSetting, *m_LocalData, *m_LocalCalendarData);
    }
}

void Database::SaveBackupToCloud() {
    Log::Info(fmt::format("[SaveBackupToCloud] enable:{}", m_EnableSaveBackup ? "True" : "False"));
    SaveSharedData();
}

void Database::OnApplicationPause(bool paused) {
    if (paused) {
        SaveBackupToCloud();
    }
}

std::string Database::CreateAllDataJson() const {
    std::string out;
    auto append = [&out](const auto& record) {
        if (record) {
            Json::SerializeTo(out, *record, Json::Style::Indented);
        } else {
            out += "null";
        }
        out += '\n';
    };
    append(m_ApplicationSetting);
    append(m_LocalData);
    append(m_LocalCalendarData);
    append(m_TemporaryData);
    return out;
}

} // namespace Marrowgate::Data
