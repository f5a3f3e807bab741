#pragma once

// The full backup document: the app version and creation time, and the three records a restore brings
// back (the temporary data stays on the device). Written indented; read by the restore.

#include "calendar/LocalCalendarData.h"
#include "data/ApplicationSetting.h"
#include "data/LocalData.h"
#include "platform/Clock.h"

#include "json/Json.h"
#include <cstdint>
#include <optional>
#include <string>

namespace Marrowgate::Data {

class BackupOnCloud {
public:
    BackupOnCloud() = default;
    // A document of these records, made now: the running version and the current instant.
    BackupOnCloud(const ApplicationSetting& applicationSetting, const LocalData& localData,
                  const LocalCalendarData& localCalendarData);

    const std::string& version() const { return m_Version; }
    std::int64_t creationDateBinary() const { return m_CreationDate; }
    // The creation time in the reader's local time; nullopt when the stored number is not a usable time.
    std::optional<Talvorn::Platform::DateTime> creationDateTime() const;
    // The localised date ("yyyyMMMd"), a blank and the time "HH:mm"; empty when there is no usable time.
    std::string creationDate() const;

    const ApplicationSetting& applicationSetting() const { return m_ApplicationSetting; }
    const LocalData& localData() const { return m_LocalData; }
    const LocalCalendarData& localCalendarData() const { return m_LocalCalendarData; }
    ApplicationSetting& applicationSetting() { return m_ApplicationSetting; }
    LocalData& localData() { return m_LocalData; }
    LocalCalendarData& localCalendarData() { return m_LocalCalendarData; }

    // The document's text: indented.
    std::string ToJson() const;
    // The document in `text`, or nullopt when the text is not a backup document: not JSON, not an object,
    // a member of the wrong shape, or any of the three records missing (an empty object is no backup).
    static std::optional<BackupOnCloud> Parse(std::string_view text);

    MG_JSON_FIELDS(BackupOnCloud, m_Version, m_CreationDate, m_ApplicationSetting, m_LocalData,
                   m_LocalCalendarData)

private:
    std::string m_Version;
    std::int64_t m_CreationDate = 0;
    ApplicationSetting m_ApplicationSetting;
    LocalData m_LocalData;
    LocalCalendarData m_LocalCalendarData;
};

} // namespace Marrowgate::Data
