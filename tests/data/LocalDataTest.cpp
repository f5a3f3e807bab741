#include "data/LocalData.h"

#include "data/AppVersion.h"
#include "data/GlobalConstant.h"
#include "platform/Clock.h"

#include "json/Json.h"
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace Marrowgate::Data;
namespace Json = Marrowgate::Json;
using Talvorn::Platform::FixedClock;
using Talvorn::Platform::ScopedClockOverride;

namespace {

std::shared_ptr<FixedClock> ClockAt(int y, int m, int d, int h, int utcOffsetMinutes = 0) {
    return std::make_shared<FixedClock>(DateTime::FromFieldsClamped(y, m, d, h, 0), utcOffsetMinutes);
}

Shift ShiftAt(const std::string& office, const std::string& title) {
    Shift shift = Shift::CreateNewShift("local_000", office);
    shift.eventData.SetTitle(title);
    return shift;
}

LocalData RichLocalData() {
    LocalData data;
    data.IncrementRevision();
    data.bootCount = 3;
    data.ResetStartUsingAppTicks();
    data.ResetRequestReviewTicks();
    data.appVersion = "4.1";
    data.showUpgradeIcon = true;
    data.tutorialInfo.SetDone(TutorialHintType::COPY_EVENT);
    data.tutorialInfo.SetDone(TutorialCard::USE_DEVICE_CALENDAR_SETTING);
    data.eventColorInfos.emplace_back("0123456789ab", 10004);
    data.SetBackgroundColor(2024, 3, 10, 10002);
    data.AddNewOffice(Office("Cafe"));
    data.AddNewOffice(Office("Bar"));
    data.AddNewShift(ShiftAt("Cafe", "Early"));
    data.AddNewShift(ShiftAt("Bar;BT=30;", "Late"));
    data.salaryAmountLinkers.emplace_back("0123456789ab", SalaryAmount(true, 5000));
    data.eventAdditionalDataLinker().SetData(
        "0123456789ab",
        {{EventAdditionalData::KEY_COLOR_ID, 10001}, {EventAdditionalData::KEY_IS_SHIFT_EVENT, true}});
    data.eventAdditionalDataLinker().SetData(
        "ba9876543210", {{EventAdditionalData::KEY_SALARY_AMOUNT, SalaryAmount(true, 1.5)}});
    return data;
}

} // namespace

TEST(LocalData, DefaultsAndKeyOrder) {
    EXPECT_EQ(
        Json::Serialize(LocalData()),
        R"({"m_Revision":0,"bootCount":0,"startUsingAppTicks":0,"requestReviewTicks":0,)"
        R"("appVersion":"DefaultVersion","showUpgradeIcon":false,)"
        R"("tutorialInfo":{"tutorialDone":[false,false,false,false,false,false,false,false,false],)"
        R"("tutorialCardDone":[false,false]},"eventColorInfos":[],"backgroundColorInfos":[],"shifts":[],)"
        R"("offices":[],"salaryAmountLinkers":[],"m_EventAdditionalDataLinker":{"m_EventIds":[],)"
        R"("m_AdditionalDatas":[]}})");
}

TEST(LocalData, RoundTripsByteIdentical) {
    ScopedClockOverride clock(ClockAt(2024, 3, 5, 9, 9 * 60));
    const LocalData data = RichLocalData();
    for (const auto style : {Json::Style::Compact, Json::Style::Indented}) {
        const std::string first = Json::Serialize(data, style);
        const auto read = Json::Deserialize<LocalData>(first);
        ASSERT_TRUE(read);
        EXPECT_TRUE(*read == data);
        EXPECT_EQ(Json::Serialize(*read, style), first);
    }
}

TEST(LocalData, HandWrittenFileLoadsIntoFields) {
    ScopedClockOverride clock(ClockAt(2024, 3, 5, 9));
    const auto data = Json::Deserialize<LocalData>(R"({
        "m_Revision": 40,
        "bootCount": 12,
        "startUsingAppTicks": 638449596000000000,
        "appVersion": "3.5.1",
        "tutorialInfo": {"tutorialDone": [true, false, true]},
        "eventColorInfos": [{"eventID": "abc", "eventColorName": "Red", "colorID": 10003}],
        "offices": [{"name": "Cafe"}],
        "shifts": [{"eventData": {"_title": "Early", "_location": "Cafe"}, "breakTime": "00:45"}],
        "salaryAmountLinkers": [{"m_EventID": "abc", "m_SalaryAmount": {"m_IsSpecified": true, "m_SpecifiedAmount": 900}}],
        "m_EventAdditionalDataLinker": {"m_EventIds": ["abc"], "m_AdditionalDatas": [{"m_ColorId": 10005}]}
    })");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->revision(), 40);
    EXPECT_EQ(data->bootCount, 12);
    EXPECT_EQ(data->startUsingAppTicks, 638449596000000000);
    EXPECT_EQ(data->requestReviewTicks, 0);
    EXPECT_EQ(data->GetVersionString(), "3.5");
    EXPECT_FALSE(data->showUpgradeIcon);
    EXPECT_EQ(data->tutorialInfo.tutorialDone->size(), 3u);
    EXPECT_TRUE(data->tutorialInfo.tutorialCardDone.has_value());
    ASSERT_NE(data->GetLocalEventColor("abc"), nullptr);
    EXPECT_EQ(data->GetLocalEventColor("abc")->colorID, 10003);
    EXPECT_EQ(data->GetLocalEventColor(""), nullptr);
    EXPECT_EQ(data->GetLocalEventColor("zzz"), nullptr);
    EXPECT_FALSE(data->NeedShiftSetup());
    ASSERT_EQ(data->shifts.size(), 1u);
    EXPECT_EQ(data->shifts[0].breakTimeMinutes(), 45);
    EXPECT_TRUE(data->offices[0].IsMyShift(data->shifts[0]));
    EXPECT_TRUE(data->salaryAmountLinkers[0].IsMatch("abc"));
    EXPECT_EQ(data->eventAdditionalDataLinker().GetEventColor("abc"), 10005);
}

TEST(LocalData, VersionBookkeeping) {
    struct Case {
        const char* saved;
        const char* running;
        float savedNumber;
        bool versionUp;
    };
    const Case cases[] = {
        {"DefaultVersion", "1.0", 0.0f, true},
        {"", "1.0", 0.0f, true},
        {"3.5.1", "3.6", 3.5f, true},
        {"4.1", "4.2", 4.1f, true},
        {"4.2", "4.2", 4.2f, false},
        {"4.2", "4.1", 4.2f, false},
        {"4.9", "4.10", 4.9f, true},    // numbers, not a decimal fraction
        {"4.2.1", "4.2.2", 4.2f, true}, // the running version is not shortened
        {"4.2.1", "4.2.1", 4.2f, false},
        {"4.2", "beta", 4.2f, false}, // unreadable running version: never
        {"DefaultVersion", "", 0.0f, false},
        {"garbage", "1.0", 0.0f, true},
    };
    for (const Case& c : cases) {
        ScopedAppVersionOverride running(c.running);
        LocalData data;
        data.appVersion = c.saved;
        EXPECT_FLOAT_EQ(data.GetSavedVersion(), c.savedNumber) << c.saved;
        EXPECT_EQ(data.IsVersionUp(), c.versionUp) << c.saved << " -> " << c.running;
    }

    ScopedAppVersionOverride running("4.2");
    LocalData data;
    EXPECT_TRUE(data.IsFirstBootVersion());
    data.SetCurrentAppVersion();
    EXPECT_EQ(data.appVersion, "4.2");
    EXPECT_FALSE(data.IsFirstBootVersion());
    EXPECT_FALSE(data.IsVersionUp());
}

TEST(LocalData, TimeBookkeeping) {
    auto clock = ClockAt(2024, 3, 5, 6);
    ScopedClockOverride scoped(clock);
    LocalData data;
    data.ResetStartUsingAppTicks();
    EXPECT_EQ(data.startUsingAppTicks, DateTime::FromFieldsClamped(2024, 3, 5, 6).Ticks());
    clock->Advance(TimeSpan::FromHours(36));
    EXPECT_DOUBLE_EQ(data.GetTotalDaysFromUsingApp(), 1.5);
    data.ResetRequestReviewTicks();
    EXPECT_EQ(data.GetRequestReviewTicks(), DateTime::FromFieldsClamped(2024, 3, 6, 18).Ticks());
}

TEST(TutorialInfo, HintListGrowsOnDemandAndCardsDefaultToSeen) {
    TutorialInfo info;
    EXPECT_FALSE(info.isDone(static_cast<TutorialHintType>(12)));
    EXPECT_EQ(info.tutorialDone->size(), 13u);
    info.SetDone(static_cast<TutorialHintType>(12));
    EXPECT_TRUE(info.isDone(static_cast<TutorialHintType>(12)));
    info.SetDone(static_cast<TutorialHintType>(20)); // beyond the list: nothing
    EXPECT_EQ(info.tutorialDone->size(), 13u);

    EXPECT_FALSE(info.IsDone(TutorialCard::DISPLAY_HOLIDAYS_SETTING));
    info.SetDone(TutorialCard::DISPLAY_HOLIDAYS_SETTING);
    EXPECT_TRUE(info.IsDone(TutorialCard::DISPLAY_HOLIDAYS_SETTING));
    EXPECT_TRUE(info.IsDone(static_cast<TutorialCard>(5)));

    auto old = Json::Deserialize<TutorialInfo>(R"({"tutorialDone": null, "tutorialCardDone": null})");
    EXPECT_TRUE(old->IsDone(TutorialCard::USE_DEVICE_CALENDAR_SETTING));
    EXPECT_FALSE(old->isDone(TutorialHintType::ADD_NEW_EVENT));
    EXPECT_EQ(old->tutorialDone->size(), 1u);
}

TEST(LocalData, BackgroundColours) {
    ScopedClockOverride clock(ClockAt(2024, 3, 5, 9, 9 * 60));
    LocalData data;
    int color = 0;
    EXPECT_FALSE(data.GetBackgroundColor(2024, 3, 10, color));
    EXPECT_EQ(color, GlobalConstant::COLOR_ID_NULL);
    data.SetBackgroundColor(2024, 3, 10, 10002);
    data.SetBackgroundColor(2024, 3, 10, 10007); // changes the entry
    EXPECT_EQ(data.backgroundColorInfos.size(), 1u);
    EXPECT_TRUE(data.GetBackgroundColor(2024, 3, 10, color));
    EXPECT_EQ(color, 10007);
    EXPECT_FALSE(data.GetBackgroundColor(2024, 3, 11, color));
    data.ClearBackgroundColor(2024, 3, 10);
    EXPECT_FALSE(data.GetBackgroundColor(2024, 3, 10, color));
}

TEST(LocalData, ClearRemovesEveryEntryOfTheDay) {
    ScopedClockOverride clock(ClockAt(2024, 3, 5, 9));
    LocalData source;
    source.SetBackgroundColor(2024, 3, 10, 10002);
    const int64_t ticks = source.backgroundColorInfos[0].ticksUTC();
    auto data = Json::Deserialize<LocalData>(fmt::format(
        R"({{"backgroundColorInfos":[{{"m_TicksUTC":{0},"m_ColorID":10002}},{{"m_TicksUTC":{0},"m_ColorID":10005}}]}})",
        ticks));
    ASSERT_TRUE(data);
    data->ClearBackgroundColor(2024, 3, 10);
    int color = 0;
    EXPECT_FALSE(data->GetBackgroundColor(2024, 3, 10, color));
    EXPECT_TRUE(data->backgroundColorInfos.empty());
}

TEST(LocalData, BackgroundColourFoundAgainAfterMovingEast) {
    std::string saved;
    {
        ScopedClockOverride clock(ClockAt(2024, 3, 5, 9, 9 * 60));
        LocalData data;
        data.SetBackgroundColor(2024, 3, 10, 10002);
        saved = Json::Serialize(data);
    }
    ScopedClockOverride clock(ClockAt(2024, 3, 5, 9, 11 * 60));
    const auto data = Json::Deserialize<LocalData>(saved);
    int color = 0;
    EXPECT_TRUE(data->GetBackgroundColor(2024, 3, 10, color));
    EXPECT_EQ(color, 10002);
}

TEST(LocalData, ShiftAndOfficeLists) {
    ScopedClockOverride clock(ClockAt(2024, 3, 5, 9));
    LocalData data;
    EXPECT_TRUE(data.NeedShiftSetup());
    EXPECT_EQ(data.GetDefaultOffice(), nullptr);
    EXPECT_TRUE(data.AddNewOffice(Office("Cafe")));
    EXPECT_TRUE(data.AddNewOffice(Office("Bar")));
    EXPECT_TRUE(data.AddNewOffice(Office("Shop")));
    EXPECT_FALSE(data.AddNewOffice(Office("Bar")));
    EXPECT_FALSE(data.AddNewOffice(Office("")));
    EXPECT_TRUE(data.CheckDuplicateOfficeName("Bar"));
    EXPECT_FALSE(data.CheckDuplicateOfficeName("bar"));
    EXPECT_EQ(data.GetDefaultOffice()->name, "Cafe");

    data.AddNewShift(ShiftAt("Cafe", "c1"));
    data.AddNewShift(ShiftAt("Bar;BT=30;", "b1"));
    data.AddNewShift(ShiftAt("", "none"));
    data.AddNewShift(ShiftAt("Cafe;BT=0;", "c2"));

    // Only the deleted office's shifts go; a shift without location belongs to none.
    EXPECT_TRUE(data.DeleteOffice(data.offices[0]));
    ASSERT_EQ(data.shifts.size(), 2u);
    EXPECT_EQ(data.shifts[0].eventData.title(), "b1");
    EXPECT_EQ(data.shifts[1].eventData.title(), "none");
    EXPECT_FALSE(data.DeleteOffice(Office("Bar"))); // not an element of the list

    EXPECT_FALSE(data.DeleteShift(Shift()));
    EXPECT_TRUE(data.DeleteShift(data.shifts[1]));
    EXPECT_EQ(data.shifts.size(), 1u);
}

TEST(LocalData, SortWithIndexes) {
    LocalData data;
    for (const char* name : {"A", "B", "C"}) {
        data.AddNewOffice(Office(name));
    }
    auto names = [&data] {
        std::string text;
        for (const Office& office : data.offices) {
            text += office.name;
        }
        return text;
    };
    struct Case {
        std::vector<int> indexes;
        bool changed;
        const char* after;
    };
    const Case cases[] = {
        {{0, 1, 2}, false, "ABC"},  {{2, 0, 1}, true, "CAB"},
        {{0, 1, 3}, false, "CAB"}, // index beyond the list
        {{0, 0, 1}, false, "CAB"}, // a repeat would lose an office
        {{1, 0}, false, "CAB"},    // not the full list
        {{-1, 0, 1}, false, "CAB"}, {{1, 2, 0}, true, "ABC"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(data.SortOfficesWithIndexes(c.indexes), c.changed);
        EXPECT_EQ(names(), c.after);
    }
    data.AddNewShift(Shift());
    data.AddNewShift(Shift());
    data.shifts[0].breakTime = "00:10";
    EXPECT_TRUE(data.SortShiftsWithIndexes({1, 0}));
    EXPECT_EQ(data.shifts[1].breakTime, "00:10");
}
