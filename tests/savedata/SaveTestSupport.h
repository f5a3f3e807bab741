#pragma once

// A small persisted record and the disks the save-file tests run on.

#include "platform/PosixFileSystem.h"
#include "platform/ScopedEnvironment.h"
#include "savedata/ISaveData.h"
#include "savedata/SafeJsonFileSaver.h"
#include "support/TemporaryDirectory.h"
#include "testing/SimulatedFileSystem.h"

#include "json/Json.h"
#include <cstdint>
#include <string>
#include <vector>

namespace SaveDataTest {

struct Nested {
    int x = 0;
    MG_JSON_FIELDS(Nested, x)
};

class Record : public Marrowgate::SaveData::ISaveData {
public:
    std::string note;
    std::vector<int> numbers;
    Nested nested;

    std::int64_t revision() const override { return m_Revision; }
    void IncrementRevision() override { m_Revision = Marrowgate::SaveData::NextRevision(m_Revision); }
    void SetRevision(std::int64_t revision) { m_Revision = revision; }

    MG_JSON_FIELDS(Record, note, numbers, nested, m_Revision)

private:
    std::int64_t m_Revision = 0;
};

// The compact text of a record with this revision; `padding` numbers make it longer, so that a later
// version can be made bigger than an earlier one.
inline std::string RecordText(std::int64_t revision, const std::string& note = "", int padding = 0) {
    Record record;
    record.note = note.empty() ? "rev " + std::to_string(revision) : note;
    for (int i = 0; i < padding; ++i) {
        record.numbers.push_back(i);
    }
    record.SetRevision(revision);
    return Marrowgate::Json::Serialize(record);
}

// A simulated disk with the data directory "/data", installed as the current environment.
struct SimulatedDataDirectory {
    SimulatedDataDirectory() { fs.CreateDirectories("/data"); }
    Talvorn::Platform::SimulatedFileSystem fs;
    Talvorn::Platform::ScopedEnvironment env{fs, "/data"};
};

// A real temporary data directory on the POSIX disk, installed as the current environment.
struct RealDataDirectory {
    Talvorn::Testing::TemporaryDirectory scratch;
    Talvorn::Platform::PosixFileSystem files;
    Talvorn::Platform::ScopedEnvironment env{files, scratch.path().string()};
    std::string At(const std::string& name) const { return (scratch / name).string(); }
};

} // namespace SaveDataTest
