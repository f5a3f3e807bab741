/*
 * Tells the app which culture and time zone to use, from a forced value or else from the
 * environment. Two process-wide slots hold the forced names; the SetForced methods and the scoped
 * overrides write them, and the Name methods read them first. Culture names pass through Normalize
 * on both routes, so callers see one spelling. The zone slot is also tied to FollowForcedZone,
 * which carries its changes into TZ.
 */
#include "platform/DeviceLocale.h"

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

namespace Talvorn::Platform {

namespace {

// A variable set to an empty text counts as unset, so an empty LC_ALL lets LC_MESSAGES decide. The
// text is copied because a later setenv may invalidate the pointer from getenv.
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
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF, which a plain char may hold.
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

// Without a value the variable is removed, which leaves the choice to the system's default zone.
// tzset makes the C library read TZ again.
void ApplyTz(const std::optional<std::string>& tz) {
    if (tz) {
        ::setenv("TZ", tz->c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

// No default: without a forced name the environment decides.
Base::ServiceSlot<const std::string>& ForcedLocale() {
    static Base::ServiceSlot<const std::string> slot;
    return slot;
}

// The C library follows every change of the forced zone; clearing it restores TZ as it was before the
// first forced zone.
void FollowForcedZone(const std::shared_ptr<const std::string>& zone) {
    // Initialised once, on the first call, and before ApplyTz changes TZ. Read any later, it would
    // record a forced zone as the original one.
    static const std::optional<std::string> originalTz = Env("TZ");
    ApplyTz(zone ? std::optional<std::string>(*zone) : originalTz);
}

Base::ServiceSlot<const std::string>& ForcedZone() {
    static Base::ServiceSlot<const std::string> slot({}, FollowForcedZone);
    return slot;
}

// nullptr for an empty text, which means "not forced".
std::shared_ptr<const std::string> Forcing(std::string name) {
    return name.empty() ? nullptr : std::make_shared<const std::string>(std::move(name));
}

std::optional<std::string> Read(const Base::ServiceSlot<const std::string>& slot) {
    // Holding the shared_ptr keeps the string alive during the copy, even if another thread
    // replaces the forced value meanwhile.
    const std::shared_ptr<const std::string> value = slot.Current();
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

} // namespace

// Cuts the suffix, splits the rest at '-' or '_', then sets the case of each part by its position
// and shape. Nothing is looked up, so an unknown name is only respelled: "XX_yy" becomes "xx-YY".
std::string DeviceLocale::Normalize(std::string_view name) {
    // Drop the POSIX codeset and modifier: "de_DE.UTF-8@euro".
    const std::size_t cut = name.find_first_of(".@");
    if (cut != std::string_view::npos) {
        name = name.substr(0, cut);
    }
    // A text such as ".UTF-8" has nothing left here. Name then tries the next variable, and
    // Forcing reads the empty result as "not forced".
    if (name.empty()) {
        return {};
    }
    // Tested after the cut, so "C.UTF-8" gives the default too.
    if (name == "C" || name == "POSIX") {
        return std::string(DefaultName);
    }
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Empty parts are dropped, so "zh__TW" still gives "zh" and "TW". After a trailing separator
    // start equals the size; the search then finds nothing and the loop ends.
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
        // The first part is the language whatever its length, so four letters here are not taken
        // for a script.
        if (i == 0) {
            piece = Lower(part);
        } else if (part.size() == 4 && AllAlpha(part)) {
            // Script: "Hant". Appended rather than concatenated: GCC 12 at -O3 warns falsely (-Wrestrict) on
            // the temporary sum.
            piece = Upper(part.substr(0, 1));
            piece += Lower(part.substr(1));
        } else if ((part.size() == 2 && AllAlpha(part)) || (part.size() == 3 && AllDigits(part))) {
            piece = Upper(part); // region: "TW", "419"
        } else {
            // Other parts, such as variants, go to lower case: "ca_ES_VALENCIA" becomes
            // "ca-ES-valencia".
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
    // Without a separator cut is npos, and substr then takes the whole name.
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
    // Since normalising comes first, "C" forces "en-US", and a text with only separators clears
    // the forced name.
    ForcedLocale().SetCurrent(Forcing(Normalize(name)));
}

std::optional<std::string> DeviceLocale::Forced() {
    return Read(ForcedLocale());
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
    // Unlike a culture name, the id is stored exactly as given, with no check that the zone
    // exists.
    ForcedZone().SetCurrent(Forcing(std::string(zoneId)));
}

std::optional<std::string> DeviceTimeZone::Forced() {
    return Read(ForcedZone());
}

// Writes to the slot directly rather than through SetForced, so it has to normalise the name
// itself.
ScopedDeviceLocaleOverride::ScopedDeviceLocaleOverride(std::string_view name)
    : ScopedOverride(ForcedLocale(), Forcing(DeviceLocale::Normalize(name))) {}

ScopedDeviceTimeZoneOverride::ScopedDeviceTimeZoneOverride(std::string_view zoneId)
    : ScopedOverride(ForcedZone(), Forcing(std::string(zoneId))) {}

} // namespace Talvorn::Platform
