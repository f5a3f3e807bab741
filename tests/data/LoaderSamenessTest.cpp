// The loader reads every copy first and parses large copies side by side; whatever the copies hold, it
// must choose, report and log exactly as inspecting them one after the other does.

#include "DataTestSupport.h"
#include "base/Log.h"
#include "savedata/ISaveData.h"
#include "savedata/SafeJsonFileLoader.h"

#include "json/Json.h"
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace Marrowgate::SaveData {
namespace {

using Talvorn::Base::ScopedLogCapture;

class Padded : public ISaveData {
public:
    std::string note;
    std::vector<int> numbers;
    std::int64_t revision() const override { return m_Revision; }
    void IncrementRevision() override { ++m_Revision; }
    void SetRevision(std::int64_t revision) { m_Revision = revision; }
    MG_JSON_FIELDS(Padded, m_Revision, note, numbers)

private:
    std::int64_t m_Revision = 0;
};

std::string Text(std::int64_t revision, const std::string& note, bool large) {
    Padded record;
    record.SetRevision(revision);
    record.note = note;
    record.numbers = {1, 2, 3};
    if (large) {
        record.note += std::string(SafeJsonFileLoader::kParallelParseBytes, '.');
    }
    return Json::Serialize(record);
}

// What a copy may hold: nothing, damaged text, a well-formed text of the wrong shape, valid records.
std::vector<std::optional<std::string>> States() {
    std::string wrongShape = Text(9, "x", true);
    wrongShape.replace(wrongShape.find("\"numbers\":[1"), 12, "\"numbers\":[\"1\"");
    std::string truncated = Text(9, "cut", true);
    truncated.resize(truncated.size() / 2);
    return {
        std::nullopt,
        "",
        truncated,
        wrongShape,
        Text(5, "large 5", true),
        Text(5, "small 5", false),
        Text(7, "large 7", true),
    };
}

struct Outcome {
    SaveFileInspectionResult<Padded> result;
    std::vector<Talvorn::Base::LogRecord> log;
};

template <class Load> Outcome LoadCapturing(Load load) {
    ScopedLogCapture capture;
    Outcome outcome{load(), {}};
    outcome.log = capture.Records();
    return outcome;
}

TEST(LoaderSameness, ParallelLoadChoosesAndLogsLikeTheSequentialOne) {
    const auto states = States();
    for (std::size_t a = 0; a < states.size(); ++a) {
        for (std::size_t b = 0; b < states.size(); ++b) {
            for (std::size_t c = 0; c < states.size(); ++c) {
                SCOPED_TRACE(testing::Message() << "states " << a << b << c);
                DataTest::SimulatedDataDirectory disk;
                const char* names[] = {"/data/LocalData.json", "/data/LocalData.tmp", "/data/LocalData.bak"};
                const std::size_t picks[] = {a, b, c};
                for (int i = 0; i < 3; ++i) {
                    if (states[picks[i]]) {
                        disk.fs.PutDurableFile(names[i], *states[picks[i]]);
                    }
                }
                const Outcome fast = LoadCapturing(
                    [] { return SafeJsonFileLoader::LoadSaveFile<Padded>(eSaveFile::LocalData); });
                const Outcome plain = LoadCapturing([] {
                    return SafeJsonFileLoader::LoadSaveFileSequentially<Padded>(eSaveFile::LocalData);
                });
                const auto& x = fast.result;
                const auto& y = plain.result;
                ASSERT_EQ(x.fileExtension, y.fileExtension);
                ASSERT_EQ(x.isValid(), y.isValid());
                EXPECT_EQ(x.exists, y.exists);
                EXPECT_EQ(x.canRead, y.canRead);
                EXPECT_EQ(x.hasText, y.hasText);
                EXPECT_EQ(x.canDeserialize, y.canDeserialize);
                EXPECT_EQ(x.path, y.path);
                EXPECT_EQ(x.revision, y.revision);
                EXPECT_EQ(x.exception, y.exception);
                EXPECT_EQ(x.json, y.json);
                if (x.data && y.data) {
                    EXPECT_EQ(x.data->note, y.data->note);
                }
                ASSERT_EQ(fast.log.size(), plain.log.size());
                for (std::size_t i = 0; i < fast.log.size(); ++i) {
                    EXPECT_EQ(fast.log[i].level, plain.log[i].level);
                    EXPECT_EQ(fast.log[i].message, plain.log[i].message);
                }
            }
        }
    }
}

} // namespace
} // namespace Marrowgate::SaveData
