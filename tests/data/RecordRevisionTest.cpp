// The revision of each persisted record as a save raises it: by one, and never past the largest value, so a
// file edited up to it cannot wrap round to a revision the next load would rank below the older copies.

#include "calendar/LocalCalendarData.h"
#include "data/ApplicationSetting.h"
#include "data/LocalData.h"
#include "data/TemporaryData.h"

#include "json/Json.h"
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace Marrowgate::Data {
namespace {

TEST(RecordRevision, EachRecordRisesByOneAndStopsAtTheLargestValue) {
    constexpr std::int64_t kHighest = std::numeric_limits<std::int64_t>::max();
    const auto check = [&]<class T>(const char* name, T*) {
        SCOPED_TRACE(name);
        for (const auto& [stored, expected] :
             {std::pair<std::int64_t, std::int64_t>{-1, 0},
              {kHighest - 1, kHighest},
              {kHighest, kHighest},
              {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min() + 1}}) {
            SCOPED_TRACE(stored);
            std::optional<T> record = Json::Deserialize<T>("{\"m_Revision\":" + std::to_string(stored) + "}");
            ASSERT_TRUE(record);
            ASSERT_EQ(record->revision(), stored);
            record->IncrementRevision();
            EXPECT_EQ(record->revision(), expected);
            EXPECT_EQ(Json::Deserialize<T>(Json::Serialize(*record))->revision(), expected);
        }
    };
    check("ApplicationSetting", static_cast<ApplicationSetting*>(nullptr));
    check("LocalData", static_cast<LocalData*>(nullptr));
    check("LocalCalendarData", static_cast<LocalCalendarData*>(nullptr));
    check("TemporaryData", static_cast<TemporaryData*>(nullptr));
}

} // namespace
} // namespace Marrowgate::Data
