// Talvorn's entry point. By default it boots against the data directory, reports what it found and did,
// and exits: the calendar screens are not built yet. --window shows the booted app in a window, --headless
// --script drives it from a script, and --gallery shows the toolkit's gallery (in a window, or headless).

#include "app/AppScenes.h"
#include "app/DesktopSettings.h"
#include "app/SaveFileReport.h"
#include "boot/BootSceneInitializer.h"
#include "boot/InitializeEnd.h"
#include "data/AppVersion.h"
#include "data/Database.h"
#include "device/DeviceCalendarManager.h"
#include "device/NativeCallbackReceiver.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/host/HostedApp.h"
#include "localization/Util.h"
#include "localization/eLanguageExtension.h"
#include "platform/AppDirectories.h"
#include "platform/AssetsDirectory.h"
#include "platform/Clock.h"
#include "platform/Environment.h"
#include "platform/desktop/DesktopPlugins.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <fmt/format.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using namespace Talvorn;

struct Options {
    std::string dataDir;
    std::string cacheDir;
    std::optional<std::string> locale;
    std::optional<std::string> timeZone;
    std::optional<std::string> now;
    std::optional<std::string> calendars;
    bool verbose = false;
    bool window = false;
    bool gallery = false;
    Engine::HostedAppOptions host;
};

// "YYYY-MM-DDTHH:MM" (or a date alone) as the fixed local time of a reproducible run.
std::optional<platform::DateTime> ParseNow(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    const int read = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d", &year, &month, &day, &hour, &minute);
    if ((read != 3 && read != 5) || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 ||
        minute > 59) {
        return std::nullopt;
    }
    try {
        return platform::DateTime(year, month, day, hour, minute);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

// Ticks until the boot run has ended; false when it did not end within the frame budget.
bool RunBoot(Engine::Runtime& runtime, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        runtime.Tick();
        auto* initializer = runtime.FindObjectOfType<Marrowgate::Boot::BootSceneInitializer>();
        if (initializer == nullptr || (initializer->HasStarted() && !initializer->BootRun().IsRunning())) {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Talvorn: a calendar for shift workers. Runs headless for now: boots against the data "
                 "directory and reports what it found."};
    Options options;
    cli.add_option("--data-dir", options.dataDir, "Data directory (default: $XDG_DATA_HOME/talvorn)");
    cli.add_option("--cache-dir", options.cacheDir, "Cache directory (default: $XDG_CACHE_HOME/talvorn)");
    cli.add_option("--locale", options.locale, "Device locale, e.g. ja-JP (default: from LC_ALL/LANG)");
    cli.add_option("--tz", options.timeZone, "Time zone, e.g. Europe/Berlin (default: from TZ)");
    cli.add_option("--calendars", options.calendars,
                   "Folder of the user's calendars (a vdir, as khal and vdirsyncer keep it); remembered");
    cli.add_option("--now", options.now,
                   "Fixed local time of this run, YYYY-MM-DDTHH:MM (default: the clock)");
    cli.add_flag("-v,--verbose", options.verbose, "Print every log line on stderr as well");
    cli.add_flag("--window", options.window, "Show the booted app in a window (needs a display)");
    cli.add_flag("--gallery", options.gallery,
                 "Show the toolkit gallery (in a window, or headless with --script)");
    auto* headless = cli.add_flag("--headless", options.host.headless, "Never open a window; run --script");
    cli.add_option("--script", options.host.script,
                   "Headless: the script to run (tap, drag, type, shot, ...)")
        ->needs(headless);
    cli.add_option("--out", options.host.outputDirectory, "Headless: where the script's shots go")
        ->needs(headless);
    CLI11_PARSE(cli, argc, argv);
    if (options.host.headless && options.host.script.empty()) {
        std::fprintf(stderr, "talvorn: --headless needs --script FILE\n");
        return 2;
    }

    if (options.gallery) {
        return Engine::HostedApp::RunGallery(options.host, platform::AssetsDirectory().string());
    }

    const platform::AppDirectories defaults = platform::DefaultAppDirectories();
    const std::string dataDir = options.dataDir.empty() ? defaults.data : options.dataDir;
    const std::string cacheDir = options.cacheDir.empty() ? defaults.cache : options.cacheDir;
    platform::SetDataDirectory(dataDir);
    platform::SetCacheDirectory(cacheDir);

    Engine::Log::SetStderrEnabled(options.verbose);
    if (auto status = platform::Files().CreateDirectories(dataDir); !status) {
        std::fprintf(stderr, "talvorn: cannot use the data directory: %s\n", status.Message().c_str());
        return 1;
    }
    auto fileLog = std::make_shared<Engine::FileLogSink>(dataDir + "/talvorn.log");
    if (fileLog->IsOpen()) {
        Engine::Log::AddSink(fileLog);
    }
    auto captured = std::make_shared<Engine::CapturingLogSink>();
    Engine::Log::AddSink(captured);

    // Before anything formats a text: an unknown locale or zone falls back to en-US / UTC for the whole app.
    const platform::desktop::AppliedLocale applied =
        platform::desktop::ApplyLocaleAndTimeZone(options.locale, options.timeZone);
    // The user's calendars: answers from the store reach the app through the native callback receiver.
    std::shared_ptr<platform::desktop::VdirCalendarStore> calendars;
    if (const std::string root = App::ResolveCalendarsDirectory(options.calendars); !root.empty()) {
        calendars = std::make_shared<platform::desktop::VdirCalendarStore>(
            root, &Marrowgate::Platform::NativeCallbackReceiver::SendNativeMessage);
        calendars->StartWatching();
    }
    platform::desktop::InstallDesktopPlugins(calendars);

    std::optional<platform::ScopedClockOverride> fixedClock;
    if (options.now) {
        const auto now = ParseNow(*options.now);
        if (!now) {
            std::fprintf(stderr, "talvorn: --now wants YYYY-MM-DDTHH:MM, got \"%s\"\n", options.now->c_str());
            return 2;
        }
        // The zone's offset at that moment, so that local and UTC times still agree with --tz.
        const platform::DateTime utc = platform::Clock::Current()->LocalToUtc(*now);
        const auto offsetMinutes = static_cast<int>((now->Ticks() - utc.Ticks()) / 600'000'000);
        fixedClock.emplace(std::make_shared<platform::FixedClock>(*now, offsetMinutes));
    }

    if (options.window || options.host.headless) {
        Engine::Runtime runtime(options.host.headless ? Engine::ClockMode::Virtual : Engine::ClockMode::Real);
        App::RegisterAppScenes(runtime);
        runtime.LoadScene(App::kBootScene);
        const int status = Engine::HostedApp::Run(runtime, options.host);
        Engine::Log::RemoveSink(captured);
        Engine::Log::RemoveSink(fileLog);
        return status;
    }

    std::string report = fmt::format("Talvorn (headless start)\n  data directory: {}\n  cache directory: {}\n"
                                     "  locale: {}\n  time zone: {}\n  calendars: {}\n",
                                     dataDir, cacheDir, applied.locale, applied.timeZone,
                                     calendars ? calendars->root().string() : std::string("(none)"));
    report += "Save files before boot:\n" + App::FormatSaveFileReport(App::InspectSaveFiles());

    bool booted = false;
    {
        Engine::Runtime runtime(Engine::ClockMode::Virtual);
        App::RegisterAppScenes(runtime);
        runtime.LoadScene(App::kBootScene);
        const bool ended = RunBoot(runtime, 600);
        // Let the next scene start, so that its start hook routes on.
        for (int i = 0; i < 3; ++i) {
            runtime.Tick();
        }
        booted = ended && runtime.FindScene(App::kLaunchScene) != nullptr;
        report += fmt::format("Boot: {} (target frame rate {})\n", booted ? "every step succeeded" : "failed",
                              runtime.TargetFrameRate());
        if (Marrowgate::Data::Database::IsLoaded()) {
            report += App::FormatStoreReport(App::DescribeStore());
        }
        if (auto* device = Marrowgate::Data::DeviceCalendarManager::Instance()) {
            static constexpr const char* kAccess[] = {"not decided", "granted", "rejected", "restricted",
                                                      "none"};
            const int access = static_cast<int>(device->GetAuthorizationStatus());
            report += fmt::format(
                "Device calendars:\n  access: {}\n  calendars: {} ({} of them holiday calendars)\n",
                access >= 0 && access < 5 ? kAccess[access] : "unknown", device->GetDeviceCalendars().size(),
                std::count_if(device->GetDeviceCalendars().begin(), device->GetDeviceCalendars().end(),
                              [](const Marrowgate::Data::CalendarData& c) { return c.isHoliday(); }));
        }
        const auto samples = platform::desktop::MakeSampleTexts(2024, 3, 9, 1234.5);
        report += fmt::format("Language:\n  table: {}\n  sample date: {}\n  sample money: {}\n",
                              Marrowgate::Localization::eLanguageExtension::GetFileName(
                                  Marrowgate::Localization::Util::GetDeviceLanguage()),
                              samples.date, samples.money);
        runtime.Quit();
        runtime.Tick();
    }

    report += "Log:\n";
    for (const auto& record : captured->Records()) {
        report += fmt::format("  [{}] {}\n", Engine::LogLevelName(record.level), record.message);
    }
    report += "The calendar screens are not built yet; this start ends after the boot.\n";
    std::fputs(report.c_str(), stdout);
    Engine::Log::RemoveSink(captured);
    Engine::Log::RemoveSink(fileLog);
    return booted ? 0 : 1;
}
