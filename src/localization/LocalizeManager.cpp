/*
 * Loads the text table for the device language at boot and answers text and date lookups from then
 * on. Initialize reads and parses the JSON file, turns its pairs into a hash map and publishes
 * that map twice: in the static s_Strings for the static lookups, and inside a text source for the
 * rest of the app. FinalizeOnDestroy withdraws both. Date texts do not use the table; they come
 * from a calendar plugin object created for each call.
 */
#include "localization/LocalizeManager.h"

#include "base/Log.h"
#include "localization/Util.h"
#include "localization/eLanguageExtension.h"
#include "platform/AssetsDirectory.h"
#include "platform/DeviceLocale.h"
#include "platform/plugin/IGoogleCalendar.h"
#include "platform/plugin/PluginFactory.h"

#include <fstream>
#include <sstream>

namespace Marrowgate::Localization {

namespace {

namespace Log = Talvorn::Base::Log;
namespace Platform = Talvorn::Platform;

// Builds a new text rather than replacing in place: g++ 12 at -O3 warns (falsely) about the in-place form.
std::string WithLineBreaks(const std::string& value) {
    // Turns a backslash followed by n, two characters in the parsed value, into one line feed. Any
    // other backslash is kept, also one at the very end. There is no way to escape the pair: two
    // backslashes and an n give one backslash and a line feed. The result is never longer than the
    // input, so one reservation is enough.
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(value[i]);
        }
    }
    return out;
}

// What the rest of the app reads through Platform::TextSource: the booted table (shared, never changed)
// and the plugin's date texts.
class LocalizeManagerTextSource final : public Platform::ITextSource {
public:
    // Shares ownership of the map, so whoever still holds this source can read texts after the
    // manager has let go of it.
    explicit LocalizeManagerTextSource(
        std::shared_ptr<const std::unordered_map<std::string, std::string>> strings)
        : m_Strings(std::move(strings)) {}

    std::string GetLocalizedString(std::string_view key) const override {
        const auto found = m_Strings->find(std::string(key));
        return found != m_Strings->end() ? found->second : std::string(LocalizeManager::NullText);
    }
    std::string GetDateString(int year, int month, int day, std::string_view format) const override {
        return LocalizeManager::GetLocalizedDateStringWithFormat(year, month, day, format);
    }
    std::string GetLocalizedDayOfWeekString(int weekday, bool isShort) const override {
        // The plugin call counts from 1, so 0 to 6 become 1 to 7; anything outside gets the
        // placeholder text and no plugin is created.
        if (weekday < 0 || weekday > 6) {
            return std::string(LocalizeManager::NullText);
        }
        return Platform::Plugins::Create<Platform::IGoogleCalendar>()->GetLocalizedDayOfWeekString(
            weekday + 1, isShort);
    }
    std::string GetLocalizedMonthSymbol(int month) const override {
        return Platform::Plugins::Create<Platform::IGoogleCalendar>()->GetLocalizedMonthSymbol(month);
    }

private:
    std::shared_ptr<const std::unordered_map<std::string, std::string>> m_Strings;
};

} // namespace

std::string LocalizeManager::TablePath(eLanguage language) {
    return Platform::AssetPath(std::string(TableFolder) + "/" +
                               std::string(eLanguageExtension::GetFileName(language)) + ".json")
        .string();
}

// Only JsonError becomes an empty result; other exceptions pass through to the caller.
std::optional<LocalizeData> LocalizeManager::ParseTable(std::string_view json) {
    try {
        return Json::Deserialize<LocalizeData>(json);
    } catch (const Json::JsonError& error) {
        Log::Error(std::string("[LocalizeManager.ParseTable] ") + error.what());
        return std::nullopt;
    }
}

std::optional<LocalizeData> LocalizeManager::LoadTable(eLanguage language) {
    const std::string path = TablePath(language);
    // Binary mode hands the parser the file's bytes without line-end translation.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("[LocalizeManager.LoadTable] missing text table: " + path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::optional<LocalizeData> table = ParseTable(text.str());
    if (!table) {
        // ParseTable has already logged the reason but does not know the file, so the path is
        // added here.
        Log::Error("[LocalizeManager.LoadTable] unreadable text table: " + path);
    }
    return table;
}

// A coroutine without co_await: once started, it runs to the end without yielding. `context` is
// held by reference and must stay alive until then.
Talvorn::Engine::Step LocalizeManager::Initialize(Boot::BootInitializeContext& context) {
    eLanguage language = Util::GetDeviceLanguage();
    std::optional<LocalizeData> table = LoadTable(language);
    // A broken table of one language must not leave every text "null": English is complete by
    // construction (every other table is translated from it).
    if (!table && language != eLanguage::en) {
        language = eLanguage::en;
        table = LoadTable(language);
    }
    if (!table) {
        // Nothing has been published yet, so a failure leaves the members, s_Strings and the
        // current text source as they were.
        context.SetError("[LocalizeManager.Initialize] no readable text table");
        co_return;
    }

    auto strings = std::make_shared<Strings>();
    strings->reserve(table->m_Datas.size());
    for (const PairData& pair : table->m_Datas) {
        // emplace keeps the entry that is already there, so the first of two equal keys wins: "ok"
        // with A and then B stays A.
        if (!strings->emplace(pair.key, WithLineBreaks(pair.value)).second) {
            Log::Warning("[LocalizeManager.Initialize] duplicate key ignored: " + pair.key);
        }
    }
    m_Language = language;
    // Has to follow the loop, which still reads the table. The moved data keeps its values as
    // parsed; only the map has the line breaks put in.
    m_CurrentData = std::move(*table);
    m_LocalizedStrings = strings;
    s_Strings = strings;
    // Uses the same map as s_Strings, so both lookup routes give the same text for a key.
    m_InstalledSource = std::make_shared<LocalizeManagerTextSource>(strings);
    Platform::TextSource::SetCurrent(m_InstalledSource);
    m_Initialized = true;
    Log::Info(
        "[LocalizeManager.Initialize] language: " + std::string(eLanguageExtension::GetFileName(language)) +
        " (" + Platform::DeviceLocale::Name() + ")");
    co_return;
}

// Withdraws only what this manager published. If another one has since installed its own table or
// source, the comparisons fail and that one stays in place. Without an earlier successful
// Initialize there is nothing to undo.
void LocalizeManager::FinalizeOnDestroy() {
    if (s_Strings == m_LocalizedStrings) {
        s_Strings.reset();
    }
    if (m_InstalledSource && Platform::TextSource::Current() == m_InstalledSource) {
        Platform::TextSource::SetCurrent(nullptr);
    }
    m_InstalledSource.reset();
}

std::string LocalizeManager::GetLocalizedString(std::string_view key) {
    // Before Initialize has published a table, and after it is withdrawn, every key gives the same
    // placeholder as an unknown key, so callers cannot tell the cases apart.
    if (!s_Strings) {
        return std::string(NullText);
    }
    const auto found = s_Strings->find(std::string(key));
    return found != s_Strings->end() ? found->second : std::string(NullText);
}

// All the date methods below end here and differ only in the format they pass on.
std::string LocalizeManager::GetLocalizedDateStringWithFormat(int y, int m, int d, std::string_view format) {
    auto plugin = Platform::Plugins::Create<Platform::IGoogleCalendar>();
    return Platform::IGoogleCalendar::EK_GetDateString(*plugin, y, m, d, format);
}

std::string LocalizeManager::GetLocalizedDateString(int y, int m, int d) {
    return GetLocalizedDateStringWithFormat(y, m, d, "MMMd");
}
std::string LocalizeManager::GetLocalizedDateStringMMMMd(int y, int m, int d) {
    return GetLocalizedDateStringWithFormat(y, m, d, "MMMMd");
}
std::string LocalizeManager::GetLocalizedDateStringMMMdEEE(int y, int m, int d) {
    return GetLocalizedDateStringWithFormat(y, m, d, "MMMdEEE");
}
std::string LocalizeManager::GetLocalizedDateStringyyyyMMMd(int y, int m, int d) {
    return GetLocalizedDateStringWithFormat(y, m, d, "yyyyMMMd");
}
std::string LocalizeManager::GetLocalizedDateStringyyyyMMM(int y, int m, int d) {
    return GetLocalizedDateStringWithFormat(y, m, d, "yyyyMMM");
}
std::string LocalizeManager::GetLocalizedDateStringd(int y, int m, int d) {
    return GetLocalizedDateStringWithFormat(y, m, d, "d");
}
std::string LocalizeManager::GetLocalizedDateStringFull(int y, int m, int d) {
    // The name does not spell out the format here: it is that of the MMMdEEE method with one more
    // E.
    return GetLocalizedDateStringWithFormat(y, m, d, "MMMdEEEE");
}
// Takes the whole date although only the weekday is asked for, because the weekday follows from
// all three parts.
std::string LocalizeManager::GetLocalizedDayOfTheWeekFull(int y, int m, int d) {
    return GetLocalizedDateStringWithFormat(y, m, d, "EEEE");
}

} // namespace Marrowgate::Localization
