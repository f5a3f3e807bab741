// Talvorn's entry point. With a display it opens the window and boots the app in it, into the month
// calendar (or, with --status, the page of what the start found); without one (or with --report) it
// boots against the data directory, prints what it found and did, and exits.
// --headless --script drives the booted app from a script, and --gallery shows the toolkit's gallery
// (in a window, or headless).

#include "app/AppScenes.h"
#include "app/DesktopSettings.h"
#include "app/StartupReport.h"
#include "app/ui/HostedApp.h"
#include "app/ui/StatusScreen.h"
#include "app/ui/editor/AppEditorPanels.h"
#include "app/ui/settings/CalendarSettingView.h"
#include "app/ui/tutorial/TutorialCards.h"
#include "base/Log.h"
#include "data/Database.h"
#include "desktop/DesktopPlugins.h"
#include "device/NativeCallbackReceiver.h"
#include "engine/Runtime.h"
#include "engine/host/SdlHost.h"
#include "engine/render/TextContext.h"
#include "platform/AppDirectories.h"
#include "platform/AssetsDirectory.h"
#include "platform/Clock.h"
#include "platform/Environment.h"
#include "savedata/SaveDataManager.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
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
    bool report = false;
    bool status = false;
    bool gallery = false;
    App::HostedAppOptions hosted;
};

// "YYYY-MM-DDTHH:MM" (or a date alone) as the fixed local time of a reproducible run.
std::optional<Platform::DateTime> ParseNow(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    const int read = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d", &year, &month, &day, &hour, &minute);
    if ((read != 3 && read != 5) || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 ||
        minute > 59) {
        return std::nullopt;
    }
    try {
        return Platform::DateTime(year, month, day, hour, minute);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Talvorn: a calendar for shift workers. Opens its window when a display is there; "
                 "otherwise boots against the data directory and reports what it found."};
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
    auto* window =
        cli.add_flag("--window", options.window,
                     "Insist on the window: without a display, fail instead of printing the report");
    cli.add_flag("--report", options.report, "Print the start-up report and exit, even with a display")
        ->excludes(window);
    cli.add_flag(
        "--status", options.status,
        "Show the page of what the start found instead of the calendar (in a window, or headless with "
        "--script)");
    cli.add_flag("--gallery", options.gallery,
                 "Show the toolkit gallery (in a window, or headless with --script)");
    cli.add_option("--measure-seconds", options.hosted.host.measureSeconds,
                   "Window: print the frame rate after this many seconds (after a first second), then quit");
    cli.add_flag("--auto-scroll", options.hosted.autoScroll,
                 "Window: sweep the first scroll view up and down meanwhile");
    cli.add_flag("--auto-page", options.hosted.autoPage,
                 "Window: page the month calendar on and on meanwhile (a year forward, a year back)");
    auto* headless =
        cli.add_flag("--headless", options.hosted.host.headless, "Never open a window; run --script");
    cli.add_option("--script", options.hosted.host.script,
                   "Headless: the script to run (tap, drag, type, shot, ...)")
        ->needs(headless);
    cli.add_option("--out", options.hosted.host.outputDirectory, "Headless: where the script's shots go")
        ->needs(headless);
    CLI11_PARSE(cli, argc, argv);
    if (options.hosted.host.headless && options.hosted.host.script.empty()) {
        std::fprintf(stderr, "talvorn: --headless needs --script FILE\n");
        return 2;
    }

    if (options.gallery) {
        return App::HostedApp::RunGallery(options.hosted, Platform::AssetsDirectory().string());
    }

    const Platform::AppDirectories defaults = Platform::DefaultAppDirectories();
    const std::string dataDir = options.dataDir.empty() ? defaults.data : options.dataDir;
    const std::string cacheDir = options.cacheDir.empty() ? defaults.cache : options.cacheDir;
    Platform::SetDataDirectory(dataDir);
    Platform::SetCacheDirectory(cacheDir);

    Base::Log::SetStderrEnabled(options.verbose);
    if (auto status = Platform::Files().CreateDirectories(dataDir); !status) {
        std::fprintf(stderr, "talvorn: cannot use the data directory: %s\n", status.Message().c_str());
        return 1;
    }
    auto fileLog = std::make_shared<Base::FileLogSink>(dataDir + "/talvorn.log");
    if (fileLog->IsOpen()) {
        Base::Log::AddSink(fileLog);
    }
    auto captured = std::make_shared<Base::CapturingLogSink>();
    Base::Log::AddSink(captured);

    // Before anything formats a text: an unknown locale or zone falls back to en-US / UTC for the whole app.
    const Platform::Desktop::AppliedLocale applied =
        Platform::Desktop::ApplyLocaleAndTimeZone(options.locale, options.timeZone);
    const bool hosted = options.hosted.host.headless || options.window ||
                        (!options.report && Engine::SdlHost::DisplayAvailable());
    if (hosted) {
        // Pango reads the font configuration on a thread of its own from when its font map is made, and
        // the first text laid out waits for that. Made here, once the locale is settled, the read runs
        // while the store boots instead of after it.
        Engine::TextContext::Instance();
    }
    // The user's calendars: answers from the store reach the app through the native callback receiver.
    std::shared_ptr<Platform::Desktop::VdirCalendarStore> calendars;
    if (const std::string root = App::ResolveCalendarsDirectory(options.calendars); !root.empty()) {
        calendars = std::make_shared<Platform::Desktop::VdirCalendarStore>(
            root, &Marrowgate::Platform::NativeCallbackReceiver::SendNativeMessage);
        calendars->StartWatching();
    }
    Platform::Desktop::InstallDesktopPlugins(calendars);
    // Reminders go to the data directory's schedule, which talvorn-reminders shows at their times.
    App::InstallDesktopNotifications();

    std::optional<Platform::ScopedClockOverride> fixedClock;
    if (options.now) {
        const auto now = ParseNow(*options.now);
        if (!now) {
            std::fprintf(stderr, "talvorn: --now wants YYYY-MM-DDTHH:MM, got \"%s\"\n", options.now->c_str());
            return 2;
        }
        // The zone's offset at that moment, so that local and UTC times still agree with --tz.
        const Platform::DateTime utc = Platform::Clock::Current()->LocalToUtc(*now);
        const auto offsetMinutes = static_cast<int>((now->Ticks() - utc.Ticks()) / 600'000'000);
        fixedClock.emplace(std::make_shared<Platform::FixedClock>(*now, offsetMinutes));
    }

    const App::StartupEnvironment environment{dataDir, cacheDir, applied.locale, applied.timeZone,
                                              calendars ? calendars->root().string() : std::string()};
    // Taken before the boot can create or replace a save file. It reads every copy of every save file in
    // full, so it is taken only where it is shown: the report and the status page (the month calendar
    // never shows it, and a large data set would read its files twice before the first frame).
    const std::string beforeBoot =
        !hosted || options.status ? App::FormatBeforeBootReport(environment) : std::string();
    if (hosted) {
        App::StatusSource status;
        status.beforeBoot = [beforeBoot] { return "Before the boot:\n" + beforeBoot; };
        status.log = [captured] { return App::FormatLogReport(captured->Records()); };
        Engine::Runtime runtime(options.hosted.host.headless ? Engine::ClockMode::Virtual
                                                             : Engine::ClockMode::Real);
        Marrowgate::EventEditor::AppEditorPanels::Install();
        // The first-use question cards sit at the top of the calendar settings.
        Marrowgate::Settings::CalendarSettingView::SetCardSource(
            [](Engine::ScreenObject& container, std::function<void()> relayout) {
                Marrowgate::Tutorial::TutorialCards::AddDue(container, std::move(relayout));
            });
        App::RegisterAppScenes(runtime, App::DrawnAppHooks(status, options.status));
        runtime.LoadScene(App::kBootScene);
        const int exitCode = App::HostedApp::Run(runtime, options.hosted);
        if (options.hosted.host.headless) {
            // The script is over and quitting has written the waiting saves (written again here, for
            // whatever the last frame changed); the log file is written line by line. Taking the
            // screens apart object by object would only cost time at this point.
            if (auto* saves = Marrowgate::SaveData::SaveDataManager::Instance()) {
                saves->FlushPendingSaves();
            }
            std::fflush(nullptr);
            std::_Exit(exitCode);
        }
        Base::Log::RemoveSink(captured);
        Base::Log::RemoveSink(fileLog);
        return exitCode;
    }

    std::string report = "Talvorn (headless start)\n" + beforeBoot;
    bool booted = false;
    {
        Engine::Runtime runtime(Engine::ClockMode::Virtual);
        // The drawing side too, so that the boot routes on as in the window (nothing is drawn).
        App::RegisterAppScenes(runtime, App::DrawnAppHooks({}, true));
        runtime.LoadScene(App::kBootScene);
        booted = App::TickThroughBoot(runtime);
        // A damaged save file replaced by defaults is no failure, but no plain success either.
        const char* outcome = !booted ? "failed"
                              : Marrowgate::Data::Database::damagedSaveFiles().empty()
                                  ? "every step succeeded"
                                  : "every step succeeded, with warnings (see Data)";
        report += fmt::format("Boot: {} (target frame rate {})\n", outcome, runtime.TargetFrameRate());
        report += App::FormatServicesReport();
        runtime.Quit();
        runtime.Tick();
    }

    report += App::FormatLogReport(captured->Records());
    report += "With a display, talvorn opens its window with the month calendar instead.\n";
    std::fputs(report.c_str(), stdout);
    Base::Log::RemoveSink(captured);
    Base::Log::RemoveSink(fileLog);
    return booted ? 0 : 1;
}
