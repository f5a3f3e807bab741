#include "cli/DataSetWriter.h"

#include "platform/Environment.h"
#include "savedata/SafeJsonFileSaver.h"
#include "savedata/SaveFilePath.h"
#include "savedata/eSaveFile.h"

#include "json/Json.h"
#include <fmt/format.h>
#include <system_error>

namespace Talvorn::Cli {

namespace {

using Marrowgate::Data::GeneratedDataSet;
using Marrowgate::SaveData::eSaveFile;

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

template <class T> bool SaveRecord(eSaveFile file, const T& record, std::string& error) {
    Marrowgate::SaveData::SafeJsonFileSaver saver(file, Marrowgate::Json::Serialize(record));
    if (!saver.isSuccess()) {
        error = fmt::format("cannot write {} into {}", Marrowgate::SaveData::ToString(file),
                            Talvorn::Platform::DataDirectory());
        return false;
    }
    return true;
}

} // namespace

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
    Talvorn::Platform::SetDataDirectory(options.outDirectory.string());

    const GeneratedDataSet set = Marrowgate::Data::DataSetGenerator::Make(options.shape);
    summary = set.summary;
    return SaveRecord(eSaveFile::LocalData, set.localData, error) &&
           SaveRecord(eSaveFile::LocalCalendarData, set.localCalendarData, error) &&
           SaveRecord(eSaveFile::ApplicationSetting, set.applicationSetting, error) &&
           SaveRecord(eSaveFile::TemporaryData, set.temporaryData, error);
}

} // namespace Talvorn::Cli
