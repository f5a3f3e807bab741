/*
 * Saves a generated data set to disk: four app records in the output folder and, when the set has
 * them, a device and a holiday calendar as vdir folders. Write checks the output folder, redirects
 * the shared data directory, has the set made from options.shape and saves the records before the
 * calendars. The helpers report failure by returning false with error filled in, and the chained
 * calls stop at the first one. Nothing is rolled back, so a calendar failure leaves the records in
 * place.
 */
#include "cli/DataSetWriter.h"

#include "desktop/vdir/VdirCalendarFolder.h"
#include "desktop/vdir/VdirCalendarStore.h"
#include "desktop/vdir/VdirError.h"
#include "platform/Environment.h"
#include "savedata/SafeJsonFileSaver.h"
#include "savedata/SaveFilePath.h"
#include "savedata/eSaveFile.h"

#include "json/Json.h"
#include <fmt/format.h>
#include <fstream>
#include <system_error>

namespace Talvorn::Cli {

namespace {

using Marrowgate::Data::GeneratedDataSet;
using Marrowgate::SaveData::eSaveFile;

// Looks for a main or backup file of each known save file, so a folder holding only a .bak is also
// refused without force.
bool HoldsSaveFiles(const std::filesystem::path& folder) {
    std::error_code code;
    for (eSaveFile file : Marrowgate::SaveData::kAllSaveFiles) {
        const std::string name = Marrowgate::SaveData::SaveFilePath(file).FileName();
        if (std::filesystem::exists(folder / (name + ".json"), code) ||
            std::filesystem::exists(folder / (name + ".bak"), code)) {
            return true;
        }
    }
    return false;
}

// Takes no path: the file lands in the current data directory, which Write sets beforehand.
template <class T> bool SaveRecord(eSaveFile file, const T& record, std::string& error) {
    Marrowgate::SaveData::SafeJsonFileSaver saver(file, Marrowgate::Json::Serialize(record));
    if (!saver.isSuccess()) {
        error = fmt::format("cannot write {} into {}", Marrowgate::SaveData::ToString(file),
                            Talvorn::Platform::DataDirectory());
        return false;
    }
    return true;
}

// Replaces existing content. Binary mode keeps line ends as given on every platform. The stream is
// closed before the test so that an error in the final flush is seen too; a file that could not be
// opened also ends up here as a failure.
bool WriteText(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
        error = fmt::format("cannot write \"{}\"", path.string());
        return false;
    }
    return true;
}

// A new calendar folder with its name and colour (what vdirsyncer writes for a calendar it syncs).
bool MakeCalendar(const std::filesystem::path& folder, const Marrowgate::Data::GeneratedCalendar& calendar,
                  bool holiday, bool force, std::string& error) {
    using Talvorn::Platform::Desktop::VdirCalendarFolder;
    const std::filesystem::path path = folder / calendar.id;
    std::error_code code;
    // With force the whole old folder goes, events included, so that old and new entries do not
    // mix. Only this calendar's folder is touched, not its neighbours.
    if (std::filesystem::exists(path, code)) {
        if (!force) {
            error = fmt::format("\"{}\" already holds the calendar \"{}\" (use --force to replace it)",
                                folder.string(), calendar.id);
            return false;
        }
        std::filesystem::remove_all(path, code);
    }
    std::filesystem::create_directories(path, code);
    if (code) {
        error = fmt::format("cannot create the folder \"{}\"", path.string());
        return false;
    }
    return WriteText(path / VdirCalendarFolder::DisplayNameFile, calendar.title + "\n", error) &&
           WriteText(path / VdirCalendarFolder::ColorFile, calendar.color + "\n", error) &&
           (!holiday || WriteText(path / VdirCalendarFolder::HolidayFile, "", error));
}

// A calendar is present when its id is not empty; with neither present no calendar folder is
// needed. The order matters: make the folders, save the events, and only then mark the holiday
// calendar read-only, so the marker is not there while the store is filling it.
bool WriteCalendars(const DataSetOptions& options, const GeneratedDataSet& set, std::string& error) {
    const bool device = !set.deviceCalendar.id.empty();
    const bool holidays = !set.holidayCalendar.id.empty();
    if (!device && !holidays) {
        return true;
    }
    if (options.calendarFolder.empty()) {
        error = "a device or holiday calendar needs --calendar-folder";
        return false;
    }
    // Both folders are made before the store is opened. If the holiday calendar is refused, the
    // device calendar's new folder remains.
    if ((device && !MakeCalendar(options.calendarFolder, set.deviceCalendar, false, options.force, error)) ||
        (holidays &&
         !MakeCalendar(options.calendarFolder, set.holidayCalendar, true, options.force, error))) {
        return false;
    }
    // The store is handed only the event's JSON, so the event itself has to say which calendar it
    // belongs to. A VdirError becomes an ordinary error message; other exceptions pass through to
    // the caller.
    try {
        Talvorn::Platform::Desktop::VdirCalendarStore store(options.calendarFolder);
        for (const auto* events : {&set.deviceEvents, &set.holidays}) {
            for (const Marrowgate::Data::EventData& event : *events) {
                store.SaveNewEvent(Marrowgate::Json::Serialize(event));
            }
        }
    } catch (const Talvorn::Platform::Desktop::VdirError& failure) {
        error = fmt::format("cannot write the calendars into \"{}\": {}", options.calendarFolder.string(),
                            failure.what());
        return false;
    }
    // Holidays come from a subscription the app must not write to.
    return !holidays || WriteText(options.calendarFolder / set.holidayCalendar.id /
                                      Talvorn::Platform::Desktop::VdirCalendarFolder::ReadOnlyFile,
                                  "", error);
}

} // namespace

// The force option covers both the save files here and the calendar folders later, but the
// calendars are checked only after the records have been saved.
bool DataSetWriter::Write(const DataSetOptions& options, DataSetSummary& summary, std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(options.outDirectory, code);
    if (code || !std::filesystem::is_directory(options.outDirectory, code)) {
        error = fmt::format("cannot create the folder \"{}\"", options.outDirectory.string());
        return false;
    }
    if (!options.force && HoldsSaveFiles(options.outDirectory)) {
        error = fmt::format("\"{}\" already holds save files (use --force to replace them)",
                            options.outDirectory.string());
        return false;
    }
    // Needed before the SaveRecord calls below, and left in effect after returning.
    Talvorn::Platform::SetDataDirectory(options.outDirectory.string());

    // Made only once the folder has been accepted, so a refused run does no generating. The
    // summary is replaced as a whole before saving, so it is filled in even when a save then
    // fails.
    const GeneratedDataSet set = Marrowgate::Data::DataSetGenerator::Make(options.shape);
    summary = set.summary;
    return SaveRecord(eSaveFile::LocalData, set.localData, error) &&
           SaveRecord(eSaveFile::LocalCalendarData, set.localCalendarData, error) &&
           SaveRecord(eSaveFile::ApplicationSetting, set.applicationSetting, error) &&
           SaveRecord(eSaveFile::TemporaryData, set.temporaryData, error) &&
           WriteCalendars(options, set, error);
}

} // namespace Talvorn::Cli
