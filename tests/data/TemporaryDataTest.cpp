// The temporary data file: its keys in order, defaults for missing keys, and a stable round trip.

#include "data/TemporaryData.h"

#include "json/Json.h"
#include <gtest/gtest.h>

namespace Marrowgate::Data {
namespace {

TEST(TemporaryData, KeysInOrderAndStableRoundTrip) {
    TemporaryData data;
    data.IncrementRevision();
    data.interstitialOnCalculateSalary().Increment();
    const std::string text = Json::Serialize(data);
    EXPECT_EQ(
        text,
        R"({"m_Revision":1,"m_InterstitialOnCalculateSalary":{"m_Count":1},"m_FontSizeSetting":false})");
    const auto read = Json::Deserialize<TemporaryData>(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, data);
    EXPECT_EQ(Json::Serialize(*read), text);
}

TEST(TemporaryData, HandWrittenFileKeepsDefaultsForMissingKeys) {
    const auto read = Json::Deserialize<TemporaryData>(R"({"m_FontSizeSetting":true,"other":[1,2]})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->revision(), 0);
    EXPECT_TRUE(read->fontSizeSetting());
    EXPECT_EQ(read->interstitialOnCalculateSalary().m_Count, 0);
}

} // namespace
} // namespace Marrowgate::Data
