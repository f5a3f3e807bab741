/*
 * Connects the desktop plugins to the app and sets its language and time zone.
 * InstallDesktopPlugins builds a factory, fills it through RegisterDesktopPlugins and makes it
 * current. ApplyLocaleAndTimeZone brings the forced device settings, ICU's default zone and the
 * returned names into line. MakeSampleTexts formats with whatever is in force, so it has to run
 * afterwards to show the chosen settings.
 */
#include "desktop/DesktopPlugins.h"

#include "base/Log.h"
#include "desktop/DesktopGoogleCalendar.h"
#include "desktop/DesktopUtil.h"
#include "desktop/IcuLocale.h"
#include "platform/DeviceLocale.h"

#include <unicode/timezone.h>

namespace Talvorn::Platform::Desktop {

void RegisterDesktopPlugins(PluginFactory& factory, std::shared_ptr<VdirCalendarStore> calendars) {
    factory.Register(std::string(IUtil::ClassName), [] { return std::make_unique<DesktopUtil>(); });
    // Each call gets a fresh plugin object; the store behind it (its cache and its watcher) lives on.
    factory.Register(std::string(IGoogleCalendar::ClassName),
                     [calendars] { return std::make_unique<DesktopGoogleCalendar>(calendars); });
}

std::shared_ptr<PluginFactory> InstallDesktopPlugins(std::shared_ptr<VdirCalendarStore> calendars) {
    auto factory = std::make_shared<PluginFactory>();
    RegisterDesktopPlugins(*factory, std::move(calendars));
    // Made current only after it is filled, so that no plugin is asked of an empty factory.
    Plugins::SetCurrentFactory(factory);
    return factory;
}

AppliedLocale ApplyLocaleAndTimeZone(const std::optional<std::string>& locale,
                                     const std::optional<std::string>& timeZone) {
    if (locale && !locale->empty()) {
        DeviceLocale::SetForced(*locale);
    }
    // Resolving warns (once) about an unknown name; forcing the fallback makes the language choice agree.
    const std::string localeName = IcuLocale::CurrentName();
    if (localeName != DeviceLocale::Name()) {
        DeviceLocale::SetForced(localeName);
    }
    if (timeZone && !timeZone->empty()) {
        DeviceTimeZone::SetForced(*timeZone);
    }
    std::unique_ptr<icu::TimeZone> zone = IcuLocale::CurrentTimeZone();
    AppliedLocale applied{localeName, IcuLocale::CurrentTimeZoneId()};
    // A name that differs from the resolved one but is known, such as an alias, is kept; only an
    // unknown one is replaced by the zone in use.
    if (!DeviceTimeZone::Name().empty() && DeviceTimeZone::Name() != applied.timeZone &&
        !IcuLocale::IsKnownTimeZone(DeviceTimeZone::Name())) {
        DeviceTimeZone::SetForced(applied.timeZone);
    }
    // ICU takes ownership, hence the release. ICU objects made later without an explicit zone use
    // this one.
    icu::TimeZone::adoptDefault(zone.release());
    return applied;
}

SampleTexts MakeSampleTexts(int year, int month, int day, double amount) {
    // Made directly instead of through the factory, and without a store, which the date texts do
    // not need.
    DesktopGoogleCalendar calendar;
    DesktopUtil util;
    return {calendar.GetDateStringyyyyMMddEEE(year, month, day), util.GetLocalizedAmountString(amount)};
}

} // namespace Talvorn::Platform::Desktop
