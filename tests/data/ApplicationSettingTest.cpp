/*
 * Checks how the application settings, the calendar visibility list and the font size steps behave
 * in memory and as JSON. Most tests set or load values, read them through the accessors and
 * compare the serialized text, since key order and stored numbers are part of the file format.
 * Several accessors supply a fallback when a value is absent or out of range, and the tests pin
 * down whether that fallback also changes what is written back. The last test covers global
 * constants and the page addresses built from a common root.
 */
#include "data/ApplicationSetting.h"

#include "calendar/FakeTextSource.h"
#include "data/GlobalConstant.h"

#include "json/Json.h"
#include <gtest/gtest.h>
#include <string>

using namespace Marrowgate::Data;
namespace Json = Marrowgate::Json;

TEST(ApplicationSetting, DefaultsAndKeyOrder) {
    const std::string text = Json::Serialize(ApplicationSetting());
    // The palette is serialized on its own and spliced into the expected text twice, so this test
    // fixes the order and defaults of the settings' keys without repeating the palette's contents.
    const std::string palette = Json::Serialize(ColorPalette());
    EXPECT_EQ(text,
              R"({"m_Revision":0,"m_CalendarDisplaySetting":{"m_Settings":[]},"m_UseDeviceCalendar":false,)"
              R"("m_DisplayHolidays":false,"m_HolidayDisplayStyle":1,"m_StartWeekday":0,)"
              R"("m_DefaultCalendarId":"local_000","m_MinutesIntervalIs5":true,"m_DisplayOrderOfEvents":0,)"
              R"("m_ShiftDisplayStyle":0,"m_ColorPaletteForEvent":)" +
                  palette + R"(,"m_ColorPaletteForBackground":)" + palette +
                  R"(,"m_FontSize":2,"m_AutoBackup":false})");
}

TEST(ApplicationSetting, RoundTripsByteIdentical) {
    ApplicationSetting setting;
    setting.IncrementRevision();
    // Switching local_001 twice leaves it in the list as visible, while device:holidays stays
    // hidden, so the round trip covers entries of both states.
    setting.calendarDisplaySetting().SwitchVisible("local_001");
    setting.calendarDisplaySetting().SwitchVisible("device:holidays");
    setting.calendarDisplaySetting().SwitchVisible("local_001");
    setting.SetUseDeviceCalendar(true);
    setting.SetDisplayHolidays(true);
    setting.SetHolidayDisplayStyle(0);
    setting.SetStartWeekday(1);
    setting.SetDefaultCalendarId("device:42");
    setting.SetMinutesIntervalIs5(false);
    setting.SetDisplayOrderOfEvents(DisplayOrderOfEvents::CALENDAR);
    setting.SetShiftDisplayStyle(1);
    // The lambda is called on the spot and yields the reversed order: index 0 gets ColorCount - 1
    // and the last index gets 0. This makes the event palette differ from the default order.
    ASSERT_TRUE(setting.colorPaletteForEvent().SortWithIndexes([] {
        std::vector<int> order(ColorConstant::ColorCount);
        for (int i = 0; i < ColorConstant::ColorCount; ++i) {
            order[static_cast<std::size_t>(i)] = ColorConstant::ColorCount - 1 - i;
        }
        return order;
    }()));
    // A palette shorter than the default must come back with three items and not be filled up
    // again.
    setting.colorPaletteForBackground().items().resize(3);
    setting.SetFontSize(FontSize::XL);
    setting.SetAutoBackup(true);

    for (const auto style : {Json::Style::Compact, Json::Style::Indented}) {
        const std::string first = Json::Serialize(setting, style);
        const auto read = Json::Deserialize<ApplicationSetting>(first);
        ASSERT_TRUE(read);
        // Equality compares the objects and the next check compares the text, so a field that one
        // of them overlooked would still be caught by the other.
        EXPECT_TRUE(*read == setting);
        EXPECT_EQ(Json::Serialize(*read, style), first);
    }
}

// Keys in the text replace the defaults and absent ones leave them alone, so files that lack some
// keys still load.
TEST(ApplicationSetting, HandWrittenFileLoadsAndMissingKeysKeepDefaults) {
    const auto setting = Json::Deserialize<ApplicationSetting>(R"({
        "m_Revision": 17,
        "m_CalendarDisplaySetting": {"m_Settings": [{"m_Visible": false, "m_CalendarID": "local_000"}]},
        "m_DisplayHolidays": true,
        "m_StartWeekday": 6,
        "m_DisplayOrderOfEvents": 3,
        "m_ColorPaletteForEvent": {"m_Items": []}
    })");
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->revision(), 17);
    EXPECT_FALSE(setting->calendarDisplaySetting().GetVisible("local_000"));
    // A calendar without an entry in the list counts as visible.
    EXPECT_TRUE(setting->calendarDisplaySetting().GetVisible("local_001"));
    EXPECT_FALSE(setting->useDeviceCalendar());
    EXPECT_TRUE(setting->displayHolidays());
    // Not a stored key: it is worked out from other settings, here with holidays on and the device
    // calendar off.
    EXPECT_TRUE(setting->onlyHolidaysDisplay());
    EXPECT_EQ(setting->holidayDisplayStyle(), 1);
    EXPECT_FALSE(setting->IsHolidayDisplayNoBar());
    EXPECT_EQ(setting->startWeekday(), 6);
    EXPECT_EQ(setting->defaultCalendarId(), "local_000");
    EXPECT_TRUE(setting->minutesIntervalIs5());
    EXPECT_EQ(setting->displayOrderOfEvents(), DisplayOrderOfEvents::SHIFT);
    EXPECT_TRUE(setting->displayShiftOneDay());
    // An empty list in the file stays empty, whereas the background palette, whose key is absent,
    // keeps its 23 default items.
    EXPECT_TRUE(setting->colorPaletteForEvent().items().empty());
    EXPECT_EQ(setting->colorPaletteForBackground().items().size(), 23u);
    EXPECT_EQ(setting->fontSize(), FontSize::M); // no "m_FontSize" in the file
    EXPECT_FALSE(setting->autoBackup());
}

// The steps run from 0 (XS) to 4 (XL). The setter replaces anything outside them, so 5, 9 and -1
// are all written to the file as 2, the number for M.
TEST(ApplicationSetting, FontSizeOutsideTheStepsIsMedium) {
    const std::pair<int, FontSize> cases[] = {
        {0, FontSize::XS}, {4, FontSize::XL}, {5, FontSize::M}, {9, FontSize::M}, {-1, FontSize::M}};
    for (const auto& [value, size] : cases) {
        ApplicationSetting setting;
        setting.SetFontSize(value);
        EXPECT_EQ(setting.fontSize(), size) << value;
        EXPECT_NE(Json::Serialize(setting).find("\"m_FontSize\":" + std::to_string(static_cast<int>(size))),
                  std::string::npos)
            << value;
    }
    // A stored value is kept as it is (the file round-trips) but reads as M.
    const auto stored = Json::Deserialize<ApplicationSetting>(R"({"m_FontSize": 7})");
    // Loading bypasses the setter's replacement: the raw 7 is kept and only the getter turns it
    // into M, so saving again does not alter the file.
    EXPECT_EQ(stored->fontSize(), FontSize::M);
    EXPECT_NE(Json::Serialize(*stored).find("\"m_FontSize\":7"), std::string::npos);
    // The size lookups apply the same fallback themselves, so an enum value cast from an unknown
    // number gets the measures of M.
    EXPECT_EQ(FontSizeExtension::BarHeight(static_cast<FontSize>(7)),
              FontSizeExtension::BarHeight(FontSize::M));
    EXPECT_EQ(FontSizeExtension::DateNumberTextSize(FontSize::XS), 28);
    EXPECT_EQ(FontSizeExtension::TodayMarkBaseY(FontSize::XL), -10.9f);
}

TEST(ApplicationSetting, DisplayOrderLabelsComeFromTheTextTable) {
    // The fake table replaces the text source while this object is in scope, so the labels do not
    // depend on the real texts.
    Talvorn::Platform::ScopedTextSourceOverride texts(std::make_shared<TalvornTest::FakeTextSource>(
        std::map<std::string, std::string, std::less<>>{{"ORDER_BY_START", "Start"},
                                                        {"ORDER_BY_ENTER", "Entered"},
                                                        {"ORDER_BY_COLOR", "Colour"},
                                                        {"ORDER_BY_SHIFT", "Shift"},
                                                        {"ORDER_BY_CALENDAR", "Calendar"}}));
    // The numbers are the stored enum values. 5 lies past the last one and must give an empty
    // label.
    const std::pair<int, const char*> cases[] = {{0, "Start"}, {1, "Entered"},  {2, "Colour"},
                                                 {3, "Shift"}, {4, "Calendar"}, {5, ""}};
    for (const auto& [value, label] : cases) {
        EXPECT_EQ(
            ApplicationSetting::CreateStringDisplayOrderOfEvents(static_cast<DisplayOrderOfEvents>(value)),
            label);
    }
    ApplicationSetting setting;
    setting.SetDisplayOrderOfEvents(DisplayOrderOfEvents::COLOR);
    EXPECT_EQ(setting.GetStringDisplayOrderOfEvents(), "Colour");
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // that the text begins with this prefix.
    EXPECT_EQ(setting.ToString().rfind("[ApplicationSetting]\n[ColorPalette]", 0), 0u);
}

// Visibility is the default and needs no entry. The first switch therefore has to add an entry
// that hides the calendar, and the second flips that same entry, which is why the list still holds
// one.
TEST(CalendarDisplaySetting, SwitchAddsAHidingEntryThenFlips) {
    CalendarDisplaySetting setting;
    EXPECT_TRUE(setting.GetVisible("local_001"));
    EXPECT_EQ(setting.GetSetting("local_001"), nullptr);
    setting.SwitchVisible("local_001");
    EXPECT_FALSE(setting.GetVisible("local_001"));
    setting.SwitchVisible("local_001");
    EXPECT_TRUE(setting.GetVisible("local_001"));
    EXPECT_EQ(setting.settings()->size(), 1u);

    setting.SwitchVisible("a");
    setting.SwitchVisible("b");
    // Shows the hidden a and b again and leaves local_001, already visible, as it was.
    setting.SetVisibleAll();
    for (const char* id : {"a", "b", "local_001"}) {
        EXPECT_TRUE(setting.GetVisible(id)) << id;
    }
}

TEST(CalendarDisplaySetting, MissingListIsRebuiltWithTheDefaultCalendar) {
    auto setting = Json::Deserialize<CalendarDisplaySetting>(R"({"m_Settings": null})");
    ASSERT_TRUE(setting);
    // A null list is kept apart from an empty one: it loads as no value, not as a list of size 0.
    EXPECT_FALSE(setting->settings().has_value());
    EXPECT_TRUE(setting->GetVisible("x"));
    // Asking for visibility has not created the list, so it is still written as null.
    EXPECT_EQ(Json::Serialize(*setting), R"({"m_Settings":null})");

    // This lookup is what rebuilds the missing list, with the default calendar as a visible entry.
    // The switch below then appends to the rebuilt list, so the default entry comes first in the
    // text.
    const CalendarDisplay* entry = setting->GetSetting("local_000");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->m_Visible);
    setting->SwitchVisible("device:1");
    EXPECT_EQ(Json::Serialize(*setting), R"({"m_Settings":[{"m_Visible":true,"m_CalendarID":"local_000"},)"
                                         R"({"m_Visible":false,"m_CalendarID":"device:1"}]})");
}

TEST(GlobalConstant, ValuesAndBuildSettings) {
    // The largest signed 32-bit integer.
    EXPECT_EQ(GlobalConstant::COLOR_ID_NULL, 2147483647);
    // One more than the longest month has days, so it cannot be mistaken for a real day.
    EXPECT_EQ(GlobalConstant::END_OF_MONTH, 32);
    EXPECT_EQ(GlobalConstant::DEFAULT_LOCAL_CALENDAR_ID, "local_000");
    EXPECT_NEAR(GlobalConstant::DEFAULT_LOCAL_CALENDAR_COLOR.g, 0.792157, 1e-6);
    EXPECT_EQ(GlobalConstant::AndroidClassNameWidget, "com.pelno.marrowgateplugins.TALVORNWidget");
    // The site root is configurable; the pages' paths are not.
    const std::string root(GlobalConstant::APP_URL);
    // Must stop the test when the root is empty, because back() needs at least one character.
    ASSERT_FALSE(root.empty());
    // The page paths are appended directly, as in root + "help", so the root has to bring the
    // slash itself.
    EXPECT_EQ(root.back(), '/');
    EXPECT_EQ(std::string(GlobalConstant::FAQ_URL), root + "help");
    EXPECT_EQ(std::string(GlobalConstant::PRIVACY_POLICY_URL), root + "privacy-policy/");
    EXPECT_EQ(std::string(GlobalConstant::USE_OF_SERVICE_URL), root + "terms/");
    // Only its presence is checked, so a new version number does not break the test.
    EXPECT_FALSE(GlobalConstant::APP_VERSION.empty());
}
