/*
 * Builds the text blocks of the start-up account from the parts that hold the facts. The block for
 * the time before the boot combines the given environment with a fresh look at the save files; the
 * services block asks the live objects after the boot; the log block prints the records it is
 * given. Nothing is kept between calls, so each call shows the state at that moment.
 */
#include "app/StartupReport.h"

#include "app/SaveFileReport.h"
#include "data/Database.h"
#include "desktop/DesktopPlugins.h"
#include "device/DeviceCalendarManager.h"
#include "localization/Util.h"
#include "localization/eLanguageExtension.h"

#include <algorithm>
#include <fmt/format.h>

namespace Talvorn::App {

std::string FormatBeforeBootReport(const StartupEnvironment& environment) {
    std::string report = fmt::format(
        "  data directory: {}\n  cache directory: {}\n  locale: {}\n  time zone: {}\n"
        "  calendars: {}\n",
        environment.dataDirectory, environment.cacheDirectory, environment.locale, environment.timeZone,
        environment.calendars.empty() ? std::string("(none)") : environment.calendars);
    // Inspects the files during this call, so the caller has to make it before the boot starts.
    report += "Save files before boot:\n" + FormatSaveFileReport(InspectSaveFiles());
    return report;
}

std::string FormatServicesReport() {
    std::string report;
    if (Marrowgate::Data::Database::IsLoaded()) {
        report += FormatStoreReport(DescribeStore());
    }
    if (auto* device = Marrowgate::Data::DeviceCalendarManager::Instance()) {
        // The status number is the index into this table, so the texts must stay in the order of
        // the enum's values. The range check below lets 0 to 4 through, so 4 prints "none" and 5
        // would print "unknown".
        static constexpr const char* kAccess[] = {"not decided", "granted", "rejected", "restricted", "none"};
        const int access = static_cast<int>(device->GetAuthorizationStatus());
        const auto& calendars = device->GetDeviceCalendars();
        report +=
            fmt::format("Device calendars:\n  access: {}\n  calendars: {} ({} of them holiday calendars)\n",
                        access >= 0 && access < 5 ? kAccess[access] : "unknown", calendars.size(),
                        std::count_if(calendars.begin(), calendars.end(),
                                      [](const Marrowgate::Data::CalendarData& c) { return c.isHoliday(); }));
    }
    // The date and the amount are constants, so a difference between two reports does not come
    // from the day of the run.
    const auto samples = Platform::Desktop::MakeSampleTexts(2024, 3, 9, 1234.5);
    report += fmt::format("Language:\n  table: {}\n  sample date: {}\n  sample money: {}\n",
                          Marrowgate::Localization::eLanguageExtension::GetFileName(
                              Marrowgate::Localization::Util::GetDeviceLanguage()),
                          samples.date, samples.money);
    return report;
}

std::string FormatLogReport(const std::vector<Base::LogRecord>& records) {
    std::string report = "Log:\n";
    for (const auto& record : records) {
        report += fmt::format("  [{}] {}\n", Base::LogLevelName(record.level), record.message);
    }
    return report;
}

} // namespace Talvorn::App
