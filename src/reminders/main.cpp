// talvorn-reminders: shows Talvorn's reminders on the desktop at their times, through the desktop's
// notification service. Runs in the user's session (a systemd user service or an autostart entry) and
// reads the schedule that the app keeps in its data directory.

#include "base/Log.h"
#include "platform/AppDirectories.h"
#include "reminders/ReminderDaemon.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>

int main(int argc, char** argv) {
    CLI::App cli{"Shows Talvorn's reminders at their times through the desktop's notification service; "
                 "missed ones of the last 24 hours are shown once, marked as missed."};
    std::string dataDir;
    cli.add_option("--data-dir", dataDir, "Talvorn's data directory (default: $XDG_DATA_HOME/talvorn)");
    std::int64_t clockOffset = 0;
    cli.add_option("--clock-offset", clockOffset,
                   "Run the clock this many seconds ahead of the real one (negative: behind); for "
                   "demonstrations and tests");
    CLI11_PARSE(cli, argc, argv);
    if (dataDir.empty()) {
        dataDir = Talvorn::Platform::DefaultAppDirectories().data;
    }
    if (dataDir.empty()) {
        std::fprintf(stderr, "talvorn-reminders: no data directory (no HOME); pass --data-dir\n");
        return 2;
    }
    Talvorn::Base::Log::SetStderrEnabled(true);
    Talvorn::Reminders::ReminderDaemon daemon(dataDir, clockOffset);
    return daemon.Run();
}
