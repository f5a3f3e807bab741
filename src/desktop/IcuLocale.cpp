/*
 * Turns the device's locale and zone names into ICU objects, replacing names ICU cannot use. Each
 * request reads the device name again, tests it, and either builds the object or warns and builds
 * the fallback. Only the set of known languages and the set of names already warned about outlive
 * a call.
 */
#include "desktop/IcuLocale.h"

#include "base/Log.h"
#include "desktop/IcuText.h"
#include "platform/DeviceLocale.h"

#include <mutex>
#include <set>
#include <unicode/uloc.h>

namespace Talvorn::Platform::Desktop {

namespace {

// Warns once per unknown name (of locales and zones alike).
void WarnOnce(const std::string& kind, const std::string& name, std::string_view fallback) {
    static std::mutex mutex;
    static std::set<std::string> warned;
    {
        std::lock_guard lock(mutex);
        // The kind is part of the key, so the same text used as a locale and as a zone warns once
        // for each. The lock is released before logging.
        if (!warned.insert(kind + ":" + name).second) {
            return;
        }
    }
    Base::Log::Warning("[IcuLocale] unknown " + kind + " \"" + name + "\", using " + std::string(fallback));
}

// Built on the first call and kept, since walking ICU's list each time would be wasteful. Regional
// entries collapse into one: en_US and en_GB both add "en".
const std::set<std::string>& AvailableLanguages() {
    static const std::set<std::string> languages = [] {
        std::set<std::string> out;
        const int32_t count = uloc_countAvailable();
        for (int32_t i = 0; i < count; ++i) {
            const icu::Locale locale(uloc_getAvailable(i));
            out.insert(locale.getLanguage());
        }
        return out;
    }();
    return languages;
}

bool ParseLocale(std::string_view name, icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    locale =
        icu::Locale::forLanguageTag(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())), status);
    // A tag such as "und" parses without error yet has no language, so success alone is not
    // enough.
    return U_SUCCESS(status) && !locale.isBogus() && *locale.getLanguage() != '\0';
}

icu::Locale WithLikelySubtags(icu::Locale locale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale expanded = locale;
    expanded.addLikelySubtags(status);
    // When ICU cannot expand the locale, the caller gets it back as it was.
    return U_SUCCESS(status) ? expanded : locale;
}

} // namespace

bool IcuLocale::IsKnownLocale(std::string_view name) {
    icu::Locale locale;
    if (!ParseLocale(name, locale)) {
        return false;
    }
    // Only the language decides, so "de-JP" is known because "de" is.
    return AvailableLanguages().count(locale.getLanguage()) > 0;
}

std::string IcuLocale::CurrentName() {
    const std::string name = DeviceLocale::Name();
    if (IsKnownLocale(name)) {
        return name;
    }
    WarnOnce("locale", name, FallbackLocale);
    return std::string(FallbackLocale);
}

icu::Locale IcuLocale::Current() {
    icu::Locale locale;
    if (!ParseLocale(CurrentName(), locale)) {
        ParseLocale(FallbackLocale, locale);
    }
    return WithLikelySubtags(locale);
}

bool IcuLocale::IsKnownTimeZone(std::string_view zoneId) {
    // ICU answers an unknown name with its special unknown zone, not with null, hence the
    // comparison.
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(FromUtf8(zoneId)));
    return zone && *zone != icu::TimeZone::getUnknown();
}

std::unique_ptr<icu::TimeZone> IcuLocale::CurrentTimeZone() {
    const std::string id = DeviceTimeZone::Name();
    // An empty name means that the device names no zone, so the host's setting is asked.
    std::unique_ptr<icu::TimeZone> zone(id.empty() ? icu::TimeZone::detectHostTimeZone()
                                                   : icu::TimeZone::createTimeZone(FromUtf8(id)));
    if (zone && *zone != icu::TimeZone::getUnknown()) {
        return zone;
    }
    WarnOnce("time zone", id.empty() ? std::string("(system)") : id, FallbackTimeZone);
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(FromUtf8(FallbackTimeZone)));
}

std::string IcuLocale::CurrentTimeZoneId() {
    icu::UnicodeString id;
    CurrentTimeZone()->getID(id);
    return ToUtf8(id);
}

} // namespace Talvorn::Platform::Desktop
