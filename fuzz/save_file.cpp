// The save-file loader over bytes as file content. The first byte chooses the record (low two bits, in
// eSaveFile order) and which of the three copies (current, temporary, backup) hold the rest of the input
// (next three bits; none set means the current copy only). The copies sit on a simulated disk, and the
// real loader reads, parses and chooses among them as at start-up.

#include "base/Log.h"
#include "calendar/LocalCalendarData.h"
#include "data/ApplicationSetting.h"
#include "data/LocalData.h"
#include "data/TemporaryData.h"
#include "platform/ScopedEnvironment.h"
#include "savedata/SaveDataManagerLoad.h"
#include "savedata/eSaveFile.h"
#include "testing/SimulatedFileSystem.h"

#include "json/Json.h"
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using Marrowgate::SaveData::eSaveFile;
using Marrowgate::SaveData::SaveDataManagerLoad;

template <class T> void Load(eSaveFile file) {
    const auto result = SaveDataManagerLoad::Load<T>(file);
    // A loaded record must serialise again (the next save writes it).
    if (result.isSuccess()) {
        (void)Marrowgate::Json::Serialize(*result.data);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Talvorn::Base::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const eSaveFile file = Marrowgate::SaveData::kAllSaveFiles[data[0] & 3];
    unsigned copies = (data[0] >> 2) & 7;
    if (copies == 0) {
        copies = 1;
    }
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    Talvorn::Platform::SimulatedFileSystem fs;
    fs.CreateDirectories("/data");
    const Talvorn::Platform::ScopedEnvironment environment(fs, "/data");
    const std::string base = "/data/" + std::string(Marrowgate::SaveData::ToString(file));
    const char* extensions[] = {".json", ".tmp", ".bak"};
    for (unsigned i = 0; i < 3; ++i) {
        if ((copies >> i) & 1U) {
            fs.PutDurableFile(base + extensions[i], text);
        }
    }
    switch (file) {
    case eSaveFile::ApplicationSetting:
        Load<Marrowgate::Data::ApplicationSetting>(file);
        break;
    case eSaveFile::LocalData:
        Load<Marrowgate::Data::LocalData>(file);
        break;
    case eSaveFile::LocalCalendarData:
        Load<Marrowgate::Data::LocalCalendarData>(file);
        break;
    case eSaveFile::TemporaryData:
        Load<Marrowgate::Data::TemporaryData>(file);
        break;
    }
    return 0;
}
