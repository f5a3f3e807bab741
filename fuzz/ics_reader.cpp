// The calendar store's reader over bytes as one .ics file: the input is written into a calendar folder
// of a temporary vdir, and the reader lists the events of March 2025 (where the seeds' events are) as the
// app's month page would, through the quick scan, libical's parse and the expansion of repeats.

#include "base/Log.h"
#include "calendar/EventData.h"
#include "desktop/vdir/VdirCalendarFolder.h"
#include "desktop/vdir/VdirReader.h"
#include "platform/CivilCalendar.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

std::filesystem::path g_Root;

void RemoveRoot() {
    std::error_code ec;
    std::filesystem::remove_all(g_Root, ec);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Talvorn::Base::Log::SetStderrEnabled(false);
    const char* tmp = std::getenv("TMPDIR");
    g_Root = std::filesystem::path(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") /
             ("talvorn-fuzz-ics-" + std::to_string(::getpid()));
    std::filesystem::create_directories(g_Root / "work");
    std::atexit(RemoveRoot);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream file(g_Root / "work" / "event.ics", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const auto folders = Talvorn::Platform::Desktop::VdirCalendarFolder::List(g_Root);
    std::string ids;
    for (const auto& folder : folders) {
        ids += (ids.empty() ? "" : ",") + folder.id;
    }
    // A fresh reader each time: its cache keys on inode, size and time, which a rewrite may keep.
    Talvorn::Platform::Desktop::VdirReader reader;
    const int64_t firstDay = Talvorn::Platform::CivilCalendar::DayNumber(2025, 3, 1);
    const int64_t lastDay = Talvorn::Platform::CivilCalendar::DayNumber(2025, 3, 31);
    const std::vector<Marrowgate::Data::EventData> events = reader.Events(folders, ids, firstDay, lastDay);
    (void)events;
    return 0;
}
