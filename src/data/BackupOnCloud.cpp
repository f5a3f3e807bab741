/*
 * Builds the backup document, turns it into JSON, reads it back and formats its creation time for
 * display. The constructor stamps the running version and the clock's instant onto copies of the
 * three records. Reading passes over the text twice: PresentMembers first checks that the three
 * records are there, and only then is the whole document mapped.
 */
#include "data/BackupOnCloud.h"

#include "data/AppVersion.h"
#include "data/BinaryDateTime.h"
#include "platform/TextSource.h"

#include <fmt/format.h>

namespace Marrowgate::Data {

namespace {

// Which of the records a text carries, looked at before mapping it.
struct PresentMembers {
    // Starts true and is only ever cleared, so a single record that is absent or not an object
    // settles the answer.
    bool all = true;
    void ReadJson(Json::Value json) {
        if (json.Type() != Json::eValueType::Object) {
            all = false;
            return;
        }
        for (const char* key : {"m_ApplicationSetting", "m_LocalData", "m_LocalCalendarData"}) {
            const std::optional<Json::Value> member = json.Find(key);
            all = all && member && member->Type() == Json::eValueType::Object;
        }
    }
};

} // namespace

BackupOnCloud::BackupOnCloud(const ApplicationSetting& applicationSetting, const LocalData& localData,
                             const LocalCalendarData& localCalendarData)
    : m_Version(AppVersion::Current()),
      m_CreationDate(BinaryDateTime::ToBinaryLocal(Talvorn::Platform::Clock::Current()->NowUtc().Ticks())),
      m_ApplicationSetting(applicationSetting), m_LocalData(localData),
      m_LocalCalendarData(localCalendarData) {}

std::optional<Talvorn::Platform::DateTime> BackupOnCloud::creationDateTime() const {
    return BinaryDateTime::FromBinaryToLocal(m_CreationDate, *Talvorn::Platform::Clock::Current());
}

std::string BackupOnCloud::creationDate() const {
    const std::optional<Talvorn::Platform::DateTime> local = creationDateTime();
    if (!local) {
        return {};
    }
    const std::string date =
        Talvorn::Platform::TextSource::GetDateString(local->Year(), local->Month(), local->Day(), "yyyyMMMd");
    // Hour and minute are padded to two digits, so five past nine reads 09:05.
    return fmt::format("{0} {1:02}:{2:02}", date, local->Hour(), local->Minute());
}

std::string BackupOnCloud::ToJson() const {
    return Json::Serialize(*this, Json::Style::Indented);
}

std::optional<BackupOnCloud> BackupOnCloud::Parse(std::string_view text) {
    try {
        // Any JSON object would map onto defaults; a document that lacks one of its records is no backup
        // and must not replace the user's data with empty records.
        const std::optional<PresentMembers> present = Json::Deserialize<PresentMembers>(text);
        if (!present || !present->all) {
            return std::nullopt;
        }
        return Json::Deserialize<BackupOnCloud>(text);
    } catch (const std::exception&) {
        // Exceptions from either pass end here as nullopt, so a caller has one kind of failure to
        // handle.
        return std::nullopt;
    }
}

} // namespace Marrowgate::Data
