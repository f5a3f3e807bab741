#include "platform/DeviceLocale.h"

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <vector>

namespace Talvorn::Platform {

namespace {

struct LocaleState {
    std::mutex mutex;
    std::optional<std::string> forcedLocale;
    std::optional<std::string> forcedZone;
    // TZ as it was before the first forced zone, so that clearing the force restores it.
    bool savedTz = false;
    std::optional<std::string> originalTz;
};

LocaleState& State() {
    static LocaleState state;
    return state;
}

std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

bool AllAlpha(std::string_view text) {
    for (char c : text) {
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return !text.empty();
}

bool AllDigits(std::string_view text) {
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return !text.empty();
}

void ApplyTz(const std::optional<std::string>& tz) {
    if (tz) {
        ::setenv("TZ", tz->c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

} // namespace

std::string DeviceLocale::Normalize(std::string_view name) {
    // Drop the POSIX codeset and modifier: "de_DE.UTF-8@euro".
    const std::size_t cut = name.find_first_of(".@");
    if (cut != std::string_view::npos) {
        name = name.substr(0, cut);
    }
    if (name.empty()) {
        return {};
    }
    if (name == "C" || name == "POSIX") {
        return std::string(DefaultName);
    }
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = name.find_first_of("-_", start);
        const std::size_t stop = end == std::string_view::npos ? name.size() : end;
        if (stop > start) {
            parts.push_back(name.substr(start, stop - start));
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        std::string piece;
        if (i == 0) {
            piece = Lower(part);
        } else if (part.size() == 4 && AllAlpha(part)) {
            piece = Upper(part.substr(0, 1)) + Lower(part.substr(1)); // script: "Hant"
        } else if ((part.size() == 2 && AllAlpha(part)) || (part.size() == 3 && AllDigits(part))) {
            piece = Upper(part); // region: "TW", "419"
        } else {
            piece = Lower(part);
        }
        if (!out.empty()) {
            out += '-';
        }
        out += piece;
    }
    return out;
}

std::string DeviceLocale::LanguageCode(std::string_view cultureName) {
    const std::size_t cut = cultureName.find_first_of("-_");
    return Lower(cultureName.substr(0, cut));
}

std::string DeviceLocale::Name() {
    if (auto forced = Forced()) {
        return *forced;
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto value = Env(variable)) {
            std::string name = Normalize(*value);
            if (!name.empty()) {
                return name;
            }
        }
    }
    return std::string(DefaultName);
}

void DeviceLocale::SetForced(std::string_view name) {
    std::string normalized = Normalize(name);
    LocaleState& state = State();
    std::lock_guard lock(state.mutex);
    if (normalized.empty()) {
        state.forcedLocale.reset();
    } else {
        state.forcedLocale = std::move(normalized);
    }
}

std::optional<std::string> DeviceLocale::Forced() {
    LocaleState& state = State();
    std::lock_guard lock(state.mutex);
    return state.forcedLocale;
}

std::string DeviceTimeZone::Name() {
    if (auto forced = Forced()) {
        return *forced;
    }
    std::string tz = Env("TZ").value_or(std::string());
    if (!tz.empty() && tz.front() == ':') {
        tz.erase(0, 1);
    }
    return tz;
}

void DeviceTimeZone::SetForced(std::string_view zoneId) {
    LocaleState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.savedTz) {
        state.savedTz = true;
        state.originalTz = Env("TZ");
    }
    if (zoneId.empty()) {
        state.forcedZone.reset();
        ApplyTz(state.originalTz);
    } else {
        state.forcedZone = std::string(zoneId);
        ApplyTz(state.forcedZone);
    }
}

std::optional<std::string> DeviceTimeZone::Forced() {
    LocaleState& state = State();
    std::lock_guard lock(state.mutex);
    return state.forcedZone;
}

ScopedDeviceLocaleOverride::ScopedDeviceLocaleOverride(std::string_view name)
    : m_Previous(DeviceLocale::Forced()) {
    DeviceLocale::SetForced(name);
}

ScopedDeviceLocaleOverride::~ScopedDeviceLocaleOverride() {
    DeviceLocale::SetForced(m_Previous.value_or(std::string()));
}

ScopedDeviceTimeZoneOverride::ScopedDeviceTimeZoneOverride(std::string_view zoneId)
    : m_Previous(DeviceTimeZone::Forced()) {
    DeviceTimeZone::SetForced(zoneId);
}

ScopedDeviceTimeZoneOverride::~ScopedDeviceTimeZoneOverride() {
    DeviceTimeZone::SetForced(m_Previous.value_or(std::string()));
}

} // namespace Talvorn::Platform
