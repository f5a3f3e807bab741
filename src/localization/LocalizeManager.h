#pragma once

// The localisation service: picks the language once per start (boot step), loads its text table and
// answers every text lookup. It is the app's text source once booted (Platform::TextSource), so that core
// code asking Platform::TextSource gets the same texts. It also builds the standard phrases (repeat rules,
// reminders, monthly repeats, repeat ends, pay rule titles) and the date texts, which come from the device
// calendar plugin.
//
// Before the boot step, and for a key the table lacks, a lookup answers "null". The language does not
// change while the app runs.

#include "boot/IBootInitializable.h"
#include "boot/Singleton.h"
#include "localization/DayOfWeek.h"
#include "localization/LocalizeData.h"
#include "localization/eLanguage.h"
#include "platform/TextSource.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Marrowgate::Data {
class Alarm;
class EventData;
class RecurrenceRule;
} // namespace Marrowgate::Data

namespace Marrowgate::Localization {

class LocalizeManager : public Boot::Singleton<LocalizeManager>, public Boot::IBootInitializable {
public:
    static constexpr const char* TypeName() { return "LocalizeManager"; }
    static constexpr std::string_view NullText = "null";
    // Where the tables are, under the assets directory.
    static constexpr std::string_view TableFolder = "Localize";

    Talvorn::Engine::Step Initialize(Boot::BootInitializeContext& context) override;

    bool IsInitialized() const { return m_Initialized; }
    // The language whose table is loaded (valid once booted).
    eLanguage language() const { return m_Language; }

    // ----- Lookups
    static std::string GetLocalizedString(std::string_view key);
    // Reads a table text ("\\n" pairs become line breaks); nullopt when the text is no table.
    static std::optional<LocalizeData> ParseTable(std::string_view json);
    // The table file of a language.
    static std::string TablePath(eLanguage language);

    // ----- Phrases
    static std::string GetLocalizedStringOfRecurrenceRule(const Data::RecurrenceRule* rule);
    // 1 = Sunday ... 7 = Saturday; the empty text otherwise.
    static std::string GetLocalizedDayOfTheWeek(int dayOfTheWeek);
    // Sunday ... Saturday; "null" for a value outside them.
    static std::string GetLocalizedDayOfTheWeek(DayOfWeek weekday);
    static std::string GetLocalizedAlarmTitles(const Data::EventData& event);
    // nullptr stands for "no reminder".
    static std::string GetLocalizedAlarmTitle(const Data::Alarm* alarm, bool wholeday);
    // Pattern 0: by date of month; 1: by weekday of month; others: the empty text.
    static std::string GetLocalizedMonthlyRepeatTitle(const Data::EventData& event, int patternIndex);
    static std::string GetLocalizedRepeatEnd(const Data::EventData& event);
    static std::string GetLocalizedLocationTitle(std::string_view location);
    static std::string GetLocalizedMemoTitle(std::string_view memo);
    static std::string GetSalarySettingTitleString(bool isActive, bool isHourly, double amount);

    // ----- Date texts (year, month, day), all through GetLocalizedDateStringWithFormat
    static std::string GetLocalizedDateString(int y, int m, int d);
    static std::string GetLocalizedDateStringMMMMd(int y, int m, int d);
    static std::string GetLocalizedDateStringMMMdEEE(int y, int m, int d);
    static std::string GetLocalizedDateStringyyyyMMMd(int y, int m, int d);
    static std::string GetLocalizedDateStringyyyyMMM(int y, int m, int d);
    static std::string GetLocalizedDateStringd(int y, int m, int d);
    static std::string GetLocalizedDateStringFull(int y, int m, int d);
    static std::string GetLocalizedDayOfTheWeekFull(int y, int m, int d);
    // The one dispatcher: the plugin method of the pattern; an unknown pattern logs "invalid format:"
    // followed by the pattern and gives "null".
    static std::string GetLocalizedDateStringWithFormat(int y, int m, int d, std::string_view format);

protected:
    void FinalizeOnDestroy() override;

private:
    using Strings = std::unordered_map<std::string, std::string>;

    std::optional<LocalizeData> LoadTable(eLanguage language);

    bool m_Initialized = false;
    eLanguage m_Language = eLanguage::en;
    LocalizeData m_CurrentData;
    std::shared_ptr<const Strings> m_LocalizedStrings;
    std::shared_ptr<const Talvorn::Platform::ITextSource> m_InstalledSource;

    // The texts of the booted instance, readable by the static lookups; null before boot.
    static inline std::shared_ptr<const Strings> s_Strings;
};

} // namespace Marrowgate::Localization
