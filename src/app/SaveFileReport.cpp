/*
 * Gathers the state of the save files and of the loaded store into plain structs, and turns those
 * structs into indented report text. Gathering and formatting are separate steps: InspectSaveFiles
 * feeds FormatSaveFileReport, and DescribeStore feeds FormatStoreReport. The first pair works from
 * the files alone and can run before the boot, while the second reads the live database and
 * belongs after it.
 */
#include "app/SaveFileReport.h"

#include "savedata/SafeJsonFileLoader.h"
#include "savedata/SaveFileInspector.h"
#include "savedata/SaveFilePath.h"

#include "json/Json.h"
#include <fmt/format.h>

namespace Talvorn::App {

using namespace Marrowgate::SaveData;

namespace {

// Any save file read for its revision only; the other keys are ignored.
struct RevisionOnly {
    std::int64_t m_Revision = 0;
    std::int64_t revision() const { return m_Revision; }
    MG_JSON_FIELDS(RevisionOnly, m_Revision)
};

} // namespace

std::vector<SaveFileState> InspectSaveFiles() {
    std::vector<SaveFileState> states;
    for (eSaveFile file : kAllSaveFiles) {
        SaveFileState state{file, {}, -1};
        const SaveFilePath paths(file);
        for (eSaveFileExtension kind :
             {eSaveFileExtension::Json, eSaveFileExtension::Temp, eSaveFileExtension::Backup}) {
            const auto result = SaveFileInspector::Inspect<RevisionOnly>(kind, paths.Path(kind));
            // A copy is recorded even when its file does not exist, so the positions in copies
            // stay fixed: 0 is Json, 1 is Temp, 2 is Backup.
            state.copies.push_back({kind, result.path, result.exists, result.isValid(), result.revision});
        }
        // The same choice as the loader: the valid copy with the highest revision, the earlier copy on ties.
        for (int i = 0; i < static_cast<int>(state.copies.size()); ++i) {
            const auto& copy = state.copies[i];
            // The strict comparison keeps the earlier copy on equal revisions. With valid copies
            // at 7, 8 and 8, index 0 is taken first, 8 > 7 moves the choice to 1, and 8 > 8 leaves
            // it there. An invalid copy is passed over whatever its revision.
            if (copy.valid && (state.chosen < 0 || copy.revision > state.copies[state.chosen].revision)) {
                state.chosen = i;
            }
        }
        states.push_back(std::move(state));
    }
    return states;
}

std::string FormatSaveFileReport(const std::vector<SaveFileState>& states) {
    std::string out;
    for (const SaveFileState& state : states) {
        std::string copies;
        for (const SaveCopyState& copy : state.copies) {
            if (!copy.exists) {
                continue;
            }
            // The separator is empty only for the first copy listed, so missing copies before it
            // leave no stray comma.
            copies += fmt::format("{}{} {}", copies.empty() ? "" : ", ", ToString(copy.kind),
                                  copy.valid ? fmt::format("revision {}", copy.revision)
                                             : std::string("unreadable"));
        }
        if (copies.empty()) {
            out += fmt::format("  {}: not present\n", ToString(state.file));
        } else if (state.chosen < 0) {
            // This case has to come before the last one, which uses chosen as an index and so
            // needs it to be 0 or more.
            out += fmt::format("  {}: {} (no usable copy)\n", ToString(state.file), copies);
        } else {
            out += fmt::format("  {}: {} (loads {})\n", ToString(state.file), copies,
                               ToString(state.copies[state.chosen].kind));
        }
    }
    return out;
}

} // namespace Talvorn::App

#include "data/AppVersion.h"
#include "data/Database.h"

namespace Talvorn::App {

// Needs a loaded store; FormatServicesReport checks Database::IsLoaded() before calling it.
StoreSummary DescribeStore() {
    using Marrowgate::Data::Database;
    StoreSummary summary;
    summary.firstBoot = Database::isFirstBoot();
    summary.runningVersion = Marrowgate::Data::AppVersion::Current();
    summary.storedVersion = Database::localData().appVersion;
    summary.events = Database::localCalendarData().eventList().size();
    summary.shifts = Database::localData().shifts.size();
    summary.offices = Database::localData().offices.size();
    for (const Database::DamagedSaveFile& damage : Database::damagedSaveFiles()) {
        summary.warnings.push_back(Database::DescribeDamage(damage));
    }
    return summary;
}

std::string FormatStoreReport(const StoreSummary& summary) {
    std::string report = fmt::format(
        "Data:\n  first boot: {}\n  version: {} (stored {})\n  events: {}\n  shifts: {}\n  offices: {}\n",
        summary.firstBoot ? "yes" : "no", summary.runningVersion, summary.storedVersion, summary.events,
        summary.shifts, summary.offices);
    // Warnings follow the counts, one line each; with none, the report ends at the offices line.
    for (const std::string& warning : summary.warnings) {
        report += "  warning: " + warning + "\n";
    }
    return report;
}

} // namespace Talvorn::App
