// Talvorn's entry point. The window arrives with the drawing engine; until then the app starts headless:
// it boots against the data directory, reports what it found and did, and exits.

#include "app/AppScenes.h"
#include "app/SaveFileReport.h"
#include "boot/BootSceneInitializer.h"
#include "boot/InitializeEnd.h"
#include "data/AppVersion.h"
#include "data/Database.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "localization/Util.h"
#include "localization/eLanguageExtension.h"
#include "platform/AppDirectories.h"
#include "platform/Environment.h"
#include "platform/desktop/DesktopPlugins.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fmt/format.h>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace Talvorn;

struct Options {
    std::string dataDir;
    std::string cacheDir;
    std::optional<std::string> locale;
    std::optional<std::string> timeZone;
    bool verbose = false;
};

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
    cli.add_flag("-v,--verbose", options.verbose, "Print every log line on stderr as well");
    CLI11_PARSE(cli, argc, argv);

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
    platform::desktop::InstallDesktopPlugins();

    std::string report = fmt::format("Talvorn (headless start)\n  data directory: {}\n  cache directory: {}\n"
                                     "  locale: {}\n  time zone: {}\n",
                                     dataDir, cacheDir, applied.locale, applied.timeZone);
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
