/*
 * Parses the talvorn-cli command line, runs the one chosen subcommand and returns the process exit
 * code. Run binds the options to plain structs, checks the rules the parser was not given, sets up
 * logging, locale and time zone, and then hands over to one of the Run functions. The salary,
 * events and paydays commands open a HeadlessStore first and hold it until they return, while they
 * read the shared database and calendar manager; gen-data and reminders work without one. Results
 * go to standard output, and errors, warnings and timings to standard error, so that output can be
 * piped.
 */
#include "cli/CommandLine.h"

#include "app/DesktopSettings.h"
#include "base/Log.h"
#include "calendar/EventContext.h"
#include "calendar/PeriodParam.h"
#include "cli/DataSetWriter.h"
#include "cli/DateArgument.h"
#include "cli/EventsJson.h"
#include "cli/HeadlessStore.h"
#include "cli/PaydayList.h"
#include "cli/SalaryReportText.h"
#include "data/Database.h"
#include "desktop/DesktopPlugins.h"
#include "device/DeviceCalendarManager.h"
#include "device/DeviceSalaryEventSource.h"
#include "notifications/ReminderScheduler.h"
#include "platform/AppDirectories.h"
#include "platform/Environment.h"
#include "salary/SalaryCalculationContext.h"
#include "salary/SalaryCsv.h"
#include "salary/SalaryReport.h"
#include "salary/SalaryReportJson.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fmt/format.h>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Talvorn::Cli {

namespace {

using Marrowgate::Data::Database;
using Marrowgate::Data::DeviceCalendarManager;

// Options shared by the subcommands, though not every one uses them all: `today` and `repeat`
// matter only to salary, and `timing` only to salary and events. An empty `dataDir` means the
// default directory, while the optional fields tell an option that was left out from one given
// with a value.
struct GlobalOptions {
    std::string dataDir;
    std::optional<std::string> calendars;
    std::optional<std::string> locale;
    std::optional<std::string> timeZone;
    std::optional<std::string> today;
    bool timing = false;
    int repeat = 0;
    bool verbose = false;
};

// After the checks in Run exactly one of `month` and `year` is set, and at most one of `json` and
// `csv`.
struct SalaryOptions {
    std::optional<std::string> month;
    std::optional<std::string> year;
    bool json = false;
    bool csv = false;
};

// Both dates are still the user's raw text here; RunEvents parses them. They need no std::optional
// because the parser insists on both.
struct EventsOptions {
    std::string from;
    std::string to;
    bool byStart = false;
    bool json = false;
};

struct PaydaysOptions {
    std::string month;
    bool json = false;
};

void PrintError(const std::string& message) {
    std::fprintf(stderr, "talvorn-cli: %s\n", message.c_str());
}

// Returns the exit code, so that a caller can report the mistake and leave in one statement.
int UsageError(const std::string& message) {
    PrintError(message);
    std::fputs("Run with --help for usage.\n", stderr);
    return kExitUsage;
}

// Only JSON gets a closing newline here; the plain text is printed exactly as its writer made it.
void PrintOutput(const std::string& text, bool json) {
    std::fputs(text.c_str(), stdout);
    if (json) {
        std::fputc('\n', stdout);
    }
}

// The steady clock is used because a change of the system time during a run cannot distort its
// result.
double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A calendar file that was passed over leaves the answer incomplete: the user must hear of it, not only
// with -v.
void PrintSkippedCalendarFiles(const HeadlessStore& store) {
    // This only reports; the exit code of the command stays as it is.
    for (const auto& file : store.SkippedCalendarFiles()) {
        std::fprintf(stderr, "talvorn-cli: skipped %s: %s\n", file.path.c_str(), file.reason.c_str());
    }
}

// The store booted from the global options; nullptr after printing why it could not be loaded.
std::unique_ptr<HeadlessStore> OpenStore(const GlobalOptions& global) {
    HeadlessStore::Options options;
    // An empty string counts as no choice, so `--data-dir ""` also leads to the default directory.
    options.dataDirectory = global.dataDir.empty() ? Platform::DefaultAppDirectories().data : global.dataDir;
    options.calendars = global.calendars;
    std::string error;
    auto store = HeadlessStore::Open(options, error);
    if (!store) {
        PrintError(fmt::format("the data in \"{}\" cannot be loaded: {}", options.dataDirectory, error));
        return store;
    }
    // The run goes on with defaults, as the app would, but not without saying so.
    for (const std::string& warning : store->warnings()) {
        // Warnings do not stop the run: the store is still returned and the command can succeed.
        PrintError("warning: " + warning);
    }
    return store;
}

// Expects one of `month` and `year` to be set. The year is dereferenced without a test when there
// is no month, so a new caller has to make the check that Run makes. `today` is already parsed and
// stays empty when the option was not given.
int RunSalary(const GlobalOptions& global, const SalaryOptions& options,
              const std::optional<YearMonthDay>& today) {
    std::optional<YearMonth> month;
    std::optional<int> year;
    if (options.month) {
        // The arguments are parsed before the store is opened, so a mistyped month ends with the
        // usage exit code and costs no loading of data.
        month = DateArgument::ParseYearMonth(*options.month);
        if (!month) {
            return UsageError(fmt::format("--month wants YYYY-MM, got \"{}\"", *options.month));
        }
    } else {
        year = DateArgument::ParseYear(*options.year);
        if (!year) {
            return UsageError(fmt::format("--year wants YYYY, got \"{}\"", *options.year));
        }
    }
    // Has to come before the manager and the offices are fetched below, as opening the store is
    // what loads the data they are read from.
    auto store = OpenStore(global);
    if (!store) {
        return kExitFailure;
    }
    auto* manager = DeviceCalendarManager::Instance();
    Marrowgate::Data::DeviceSalaryEventSource source(*manager);
    auto& offices = Database::localData().GetAllOffices();
    const auto* additional = &Database::localData().eventAdditionalDataLinker();
    // Builds a new calculation context on every call, so a repeated computation starts without
    // anything an earlier context had gathered. The lambda captures by reference and is used only
    // within this function.
    auto compute = [&] {
        Marrowgate::Data::SalaryCalculationContext context(source, additional);
        // Without --today the context keeps the day it chooses for itself.
        if (today) {
            context.SetToday(Marrowgate::Data::Date(today->year, today->month, today->day));
        }
        return month ? Marrowgate::Data::SalaryReport::CreateMonthly(offices, month->year, month->month,
                                                                     context)
                     : Marrowgate::Data::SalaryReport::CreateAnnual(offices, *year, context);
    };

    // An office whose pay data is broken is left out of the report with an error in the log; the user of
    // the tool must hear of it, or the report would look complete.
    auto problems = std::make_shared<Base::CapturingLogSink>();
    // The sink listens during the first computation only. It is removed before the repeats, which
    // would otherwise report the same broken office again and again.
    Base::Log::AddSink(problems);
    const auto start = std::chrono::steady_clock::now();
    const Marrowgate::Data::SalaryReport report = compute();
    const double firstMs = MillisecondsSince(start);
    Base::Log::RemoveSink(problems);
    PrintSkippedCalendarFiles(*store);
    // With --verbose the log lines already go to standard error, and printing them here would show
    // each problem twice.
    if (!global.verbose) {
        for (const std::string& message : problems->Messages(Base::LogLevel::Error)) {
            std::fprintf(stderr, "talvorn-cli: warning: %s\n", message.c_str());
        }
    }
    if (global.timing) {
        std::fprintf(stderr, "timing: salary %s computation %.3f ms (%zu results)\n",
                     month ? "--month" : "--year", firstMs, report.results.size());
        // The first computation is reported on its own line and is not part of best or mean. If it
        // takes 12 ms and three repeats take 4, 6 and 5 ms, the second line says best 4 and mean
        // 5. The test for more than zero also protects the division by `repeat`.
        if (global.repeat > 0) {
            // Starts at the largest double so that the first repeat replaces it.
            double best = std::numeric_limits<double>::max();
            double total = 0.0;
            for (int i = 0; i < global.repeat; ++i) {
                const auto again = std::chrono::steady_clock::now();
                const auto repeated = compute();
                const double ms = MillisecondsSince(again);
                best = std::min(best, ms);
                total += ms;
                // Only the number of results is compared, not the amounts. A mismatch ends the run
                // before the report is written, so standard output stays empty.
                if (repeated.results.size() != report.results.size()) {
                    PrintError("a repeated computation gave a different number of results");
                    return kExitFailure;
                }
            }
            std::fprintf(stderr, "timing: %d repeats, best %.3f ms, mean %.3f ms\n", global.repeat, best,
                         total / global.repeat);
        }
    }
    // CSV is written from the individual results and leaves early; the other two forms take the
    // whole report.
    if (options.csv) {
        std::fputs(Marrowgate::Data::SalaryCsv::WriteByDays(report.results).c_str(), stdout);
        return kExitSuccess;
    }
    PrintOutput(options.json ? Marrowgate::Data::SalaryReportJson::Write(report)
                             : SalaryReportText::Write(report),
                options.json);
    return kExitSuccess;
}

// Checks both dates and their order before opening the store, then queries the calendar manager
// and prints the events as JSON or text.
int RunEvents(const GlobalOptions& global, const EventsOptions& options) {
    const auto from = DateArgument::ParseDate(options.from);
    if (!from) {
        return UsageError(fmt::format("--from wants YYYY-MM-DD, got \"{}\"", options.from));
    }
    const auto to = DateArgument::ParseDate(options.to);
    if (!to) {
        return UsageError(fmt::format("--to wants YYYY-MM-DD, got \"{}\"", options.to));
    }
    // Tuples compare the year first, then the month, then the day, so 2024-12-31 comes before
    // 2025-01-01. Equal dates pass, which allows a range of a single day.
    if (std::tie(to->year, to->month, to->day) < std::tie(from->year, from->month, from->day)) {
        return UsageError(fmt::format("--to {} is before --from {}", options.to, options.from));
    }
    auto store = OpenStore(global);
    if (!store) {
        return kExitFailure;
    }
    auto* manager = DeviceCalendarManager::Instance();
    const Marrowgate::Data::PeriodParam range(from->year, from->month, from->day, to->year, to->month,
                                              to->day);
    const auto start = std::chrono::steady_clock::now();
    // With --by-start an event that began before the range is left out even if it reaches into it.
    const Marrowgate::Data::EventList events =
        options.byStart ? manager->GetEventsByStart(range) : manager->GetEvents(range);
    PrintSkippedCalendarFiles(*store);
    if (global.timing) {
        std::fprintf(stderr, "timing: events computation %.3f ms (%zu events)\n", MillisecondsSince(start),
                     events.events.size());
    }
    // Fetched once the store is open; both writers take the context along with the events.
    const auto& context = *Marrowgate::Data::EventContext::Current();
    PrintOutput(options.json ? EventsJson::Write(events.events, context)
                             : EventsJson::WriteText(events.events, context),
                options.json);
    return kExitSuccess;
}

// Needs the offices only, so it asks the calendar manager for nothing and has no skipped calendar
// files to report.
int RunPaydays(const GlobalOptions& global, const PaydaysOptions& options) {
    const auto month = DateArgument::ParseYearMonth(options.month);
    if (!month) {
        return UsageError(fmt::format("--month wants YYYY-MM, got \"{}\"", options.month));
    }
    auto store = OpenStore(global);
    if (!store) {
        return kExitFailure;
    }
    std::vector<std::string> warnings;
    const auto entries =
        PaydayList::Create(Database::localData().GetAllOffices(), month->year, month->month, warnings);
    // Warnings go out ahead of the list and do not turn the result into a failure.
    for (const std::string& warning : warnings) {
        std::fprintf(stderr, "talvorn-cli: warning: %s\n", warning.c_str());
    }
    PrintOutput(options.json ? PaydayList::WriteJson(entries) : PaydayList::WriteText(entries), options.json);
    return kExitSuccess;
}

// Works on the folders named in its own options and never looks at --data-dir. The writer fills
// `summary` for the lines below, or `error` when it returns false.
int RunGenerate(const DataSetOptions& options) {
    DataSetSummary summary;
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    if (!DataSetWriter::Write(options, summary, error)) {
        PrintError(error);
        return kExitFailure;
    }
    std::printf("Wrote %zu offices, %zu shift templates, %zu stamped shifts and %zu other events to %s "
                "(%.0f ms)\n",
                summary.offices, summary.shiftTemplates, summary.shiftEvents, summary.otherEvents,
                options.outDirectory.string().c_str(), MillisecondsSince(start));
    // Optional parts of the data set are mentioned only when something was written for them.
    if (summary.dayColors > 0) {
        std::printf("Coloured %zu days\n", summary.dayColors);
    }
    if (summary.deviceEvents > 0 || summary.holidays > 0) {
        std::printf("Wrote %zu device calendar events and %zu public holidays to %s\n", summary.deviceEvents,
                    summary.holidays, options.calendarFolder.string().c_str());
    }
    return kExitSuccess;
}

// Shows or switches the desktop's answer to the notification permission. Switching off also withdraws
// every reminder already handed to talvorn-reminders, as a phone shows none once the permission is gone;
// switching on takes effect at the app's next start, which schedules the stored events' reminders anew.
int RunReminders(const GlobalOptions& global, const std::string& state) {
    // No store is opened here, so this function has to find the data directory and announce it
    // itself, before the setting is read or saved.
    const std::string dataDir =
        global.dataDir.empty() ? Platform::DefaultAppDirectories().data : global.dataDir;
    // A mistyped --data-dir ends here with an error, before any setting is saved.
    if (dataDir.empty() || !Platform::Files().Exists(dataDir)) {
        PrintError(fmt::format("no data directory at \"{}\"", dataDir));
        return kExitFailure;
    }
    Platform::SetDataDirectory(dataDir);
    // An empty state means the user gave none and only wants to see the current setting.
    if (!state.empty()) {
        // The parser lets through only "on" and "off", so whatever is not "on" means off.
        const bool on = state == "on";
        std::string error;
        // The setting is saved before the reminders are withdrawn. If the withdrawal then fails,
        // the switch already stands at off, and running the command again repeats both steps.
        if (!App::SetNotificationsAllowed(on, error)) {
            PrintError("the setting could not be saved: " + error);
            return kExitFailure;
        }
        if (!on) {
            App::InstallDesktopNotifications();
            if (!Marrowgate::Notifications::ReminderScheduler::WithdrawEverything(error)) {
                PrintError("the scheduled reminders could not be withdrawn: " + error);
                return kExitFailure;
            }
        }
    }
    // Asks the app for the setting instead of echoing the argument, so the line is right for a
    // plain query too.
    std::printf("Reminders: %s\n", App::NotificationsAllowed() ? "on" : "off");
    return kExitSuccess;
}

} // namespace

// Declares the whole command line, parses it and dispatches. The option variables are bound by
// reference, so they must be declared in this scope and stay alive until parsing is done; fields
// whose option is missing keep their defaults.
int CommandLine::Run(int argc, char** argv) {
    CLI::App cli{
        "talvorn-cli: pay reports, events and paydays from Talvorn's data directory; never changes it "
        "(but for the reminders switch)."};
    // Exactly one subcommand is required, which the dispatch at the end relies on.
    cli.require_subcommand(1);
    GlobalOptions global;
    cli.add_option("--data-dir", global.dataDir, "Data directory (default: $XDG_DATA_HOME/talvorn)");
    cli.add_option("--calendars", global.calendars, "Folder of the user's calendars (a vdir)");
    cli.add_option("--locale", global.locale, "Locale of the texts and money, e.g. ja-JP");
    cli.add_option("--tz", global.timeZone, "Time zone, e.g. Asia/Tokyo");
    cli.add_option("--today", global.today, "The day \"until today\" is measured from, YYYY-MM-DD");
    cli.add_flag("--timing", global.timing, "Print the computation time in ms on stderr");
    cli.add_option("--repeat", global.repeat, "With --timing: compute N more times and print best and mean")
        ->check(CLI::Range(0, 100000));
    cli.add_flag("-v,--verbose", global.verbose, "Print the app's log lines on stderr");

    SalaryOptions salary;
    auto* salaryCommand =
        cli.add_subcommand("salary", "Pay of every office for a month's or a year's paydays");
    auto* monthOption = salaryCommand->add_option("--month", salary.month, "YYYY-MM");
    auto* yearOption = salaryCommand->add_option("--year", salary.year, "YYYY");
    // Rules out giving both; that at least one is present has to be checked after parsing.
    monthOption->excludes(yearOption);
    auto* salaryJson = salaryCommand->add_flag("--json", salary.json, "Machine-readable output");
    salaryCommand
        ->add_flag("--csv", salary.csv,
                   "Every priced shift as CSV: office, payday, date, shift, hours, salary")
        ->excludes(salaryJson);

    EventsOptions events;
    auto* eventsCommand = cli.add_subcommand("events", "Events of the visible calendars in a date range");
    eventsCommand->add_option("--from", events.from, "First day, YYYY-MM-DD")->required();
    eventsCommand->add_option("--to", events.to, "Last day, YYYY-MM-DD")->required();
    eventsCommand->add_flag("--by-start", events.byStart, "Only events starting in the range");
    eventsCommand->add_flag("--json", events.json, "Machine-readable output");

    PaydaysOptions paydays;
    auto* paydaysCommand =
        cli.add_subcommand("paydays", "Each office's paydays of a month with their pay periods");
    paydaysCommand->add_option("--month", paydays.month, "YYYY-MM")->required();
    paydaysCommand->add_flag("--json", paydays.json, "Machine-readable output");

    // The generator's options are bound straight to its own struct, so its defaults apply wherever
    // an option is left out. The two folders go through local strings and are copied over after
    // parsing.
    DataSetOptions generate;
    std::string outDirectory;
    auto* generateCommand =
        cli.add_subcommand("gen-data", "Write a large generated data set (for benchmarks)");
    generateCommand->add_option("--out", outDirectory, "Folder to write the save files into")->required();
    generateCommand->add_option("--offices", generate.shape.offices, "Number of offices")
        ->check(CLI::Range(1, 50));
    generateCommand->add_option("--years", generate.shape.years, "Years of daily shifts")
        ->check(CLI::Range(1, 50));
    generateCommand->add_option("--first-year", generate.shape.firstYear, "First year of the data")
        ->check(CLI::Range(1900, 2100));
    generateCommand->add_option("--other-events", generate.shape.otherEvents, "Number of other events")
        ->check(CLI::Range(0, 1000000));
    generateCommand->add_option("--seed", generate.shape.seed, "Seed of the generator");
    generateCommand->add_flag("--rota", generate.shape.rota,
                              "One person's rota: at most one shift a day, with days off");
    generateCommand->add_flag("--colors", generate.shape.officeColors,
                              "Each office's shifts in a colour of its own");
    generateCommand->add_flag("--day-colors", generate.shape.dayColors,
                              "Background colours on a few days a month");
    generateCommand->add_option("--language", generate.shape.language, "Language of the names: en or ja")
        ->check(CLI::IsMember({"en", "ja"}));
    std::string calendarFolder;
    auto* calendarFolderOption = generateCommand->add_option(
        "--calendar-folder", calendarFolder, "Calendar folder (a vdir) for --device-calendar and --holidays");
    // Without --calendar-folder this flag is a parse error, since there would be no folder to
    // write the calendar into.
    generateCommand
        ->add_flag("--device-calendar", generate.shape.deviceCalendar,
                   "One in four other events on a device calendar, shown by the settings")
        ->needs(calendarFolderOption);
    generateCommand
        ->add_flag("--holidays", generate.shape.holidays,
                   "A holiday calendar with each year's public holidays, shown by the settings")
        ->needs(calendarFolderOption);
    generateCommand
        ->add_option("--start-weekday", generate.shape.startWeekday, "First day of the week, 0 = Sunday")
        ->check(CLI::Range(0, 6));
    generateCommand->add_option("--font-size", generate.shape.fontSize, "Text size, 0 (XS) to 4 (XL)")
        ->check(CLI::Range(0, 4));
    generateCommand
        ->add_option("--holiday-style", generate.shape.holidayStyle,
                     "Holidays as a red date only (0) or with a bar as well (1)")
        ->check(CLI::Range(0, 1));
    generateCommand->add_flag("--tutorial-due", generate.shape.tutorialDue,
                              "Leave the first-use hints and cards due (else they count as seen)");
    generateCommand->add_flag("--force", generate.force,
                              "Replace save files and calendars already in the folders");

    std::string remindersState;
    auto* remindersCommand = cli.add_subcommand(
        "reminders", "Show, or switch on or off, whether the app shows reminders (off withdraws them)");
    // A positional argument that may be omitted; `remindersState` then stays empty and
    // RunReminders only shows the setting.
    remindersCommand->add_option("state", remindersState, "on or off")->check(CLI::IsMember({"on", "off"}));

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 reports a request for help as an exception too, with exit code 0. That case is
        // left to the library, which prints the help; real mistakes get this tool's usage exit
        // code instead of the library's own numbers.
        if (error.get_exit_code() == 0) {
            return cli.exit(error);
        }
        return UsageError(error.what());
    }
    // The exclusion declared above does not object when both options are missing, and RunSalary
    // would then read an empty year.
    if (salaryCommand->parsed() && !salary.month && !salary.year) {
        return UsageError("salary needs --month YYYY-MM or --year YYYY");
    }
    std::optional<YearMonthDay> today;
    // A malformed date is refused for every subcommand, although only salary receives the parsed
    // value.
    if (global.today) {
        today = DateArgument::ParseDate(*global.today);
        if (!today) {
            return UsageError(fmt::format("--today wants YYYY-MM-DD, got \"{}\"", *global.today));
        }
    }
    // The repeats exist only to be timed, so asking for them alone is treated as a mistake and not
    // silently ignored.
    if (global.repeat > 0 && !global.timing) {
        return UsageError("--repeat needs --timing");
    }

    // Comes before any subcommand runs, so that --verbose also covers the loading of the data.
    Base::Log::SetStderrEnabled(global.verbose);
    // Before anything formats a text or places a day (a day colour is stored by its local midnight): an
    // unknown locale or zone falls back to en-US / UTC.
    Platform::Desktop::ApplyLocaleAndTimeZone(global.locale, global.timeZone);
    if (remindersCommand->parsed()) {
        return RunReminders(global, remindersState);
    }
    if (generateCommand->parsed()) {
        generate.outDirectory = outDirectory;
        generate.calendarFolder = calendarFolder;
        return RunGenerate(generate);
    }
    if (salaryCommand->parsed()) {
        return RunSalary(global, salary, today);
    }
    if (eventsCommand->parsed()) {
        return RunEvents(global, events);
    }
    // Exactly one subcommand was parsed and the other four have returned by now, so this one is
    // paydays. A new subcommand needs its own branch above, or it would end up here.
    return RunPaydays(global, paydays);
}

} // namespace Talvorn::Cli
