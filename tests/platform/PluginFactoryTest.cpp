#include "platform/plugin/PluginFactory.h"

#include "base/Log.h"
#include "platform/plugin/IGoogleCalendar.h"
#include "platform/plugin/IGoogleDriveManager.h"
#include "platform/plugin/ISharedContainerManager.h"
#include "platform/plugin/ITALVORNWidget.h"
#include "platform/plugin/IUtil.h"
#include "platform/plugin/PluginClassNames.h"
#include "testing/FakePluginFactory.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

using namespace Talvorn::Platform;
using Talvorn::Base::LogLevel;
using Talvorn::Base::ScopedLogCapture;

namespace {

// Compared as a whole line, so it has to match the logged text exactly, including the class name
// at the end.
const std::string kMissingCalendar =
    "[PluginFactory.Create] no native plugin installed: com.pelno.marrowgateplugins.GoogleCalendar";

// Counts records where both level and text match exactly. The tests need a count because a plain
// Contains could not tell one warning from two.
std::size_t CountLines(const ScopedLogCapture& capture, LogLevel level, const std::string& text) {
    std::size_t count = 0;
    for (const auto& entry : capture.Records()) {
        count += entry.level == level && entry.message == text ? 1 : 0;
    }
    return count;
}

} // namespace

TEST(PluginClassNamesTest, ClassNamesAreThePackageFollowedByTheClass) {
    // The names are plain strings, so the compiler would not notice a typo; the literal here pins
    // the package, and the lines below pin what follows it.
    EXPECT_EQ(PluginClassNames::AndroidPackageName, "com.pelno.marrowgateplugins");
    const std::string package(PluginClassNames::AndroidPackageName);
    EXPECT_EQ(PluginClassNames::AndroidClassNameCalendar, package + ".GoogleCalendar");
    EXPECT_EQ(PluginClassNames::AndroidClassNameUtil, package + ".Util");
    EXPECT_EQ(PluginClassNames::AndroidClassNameCloudDocument, package + ".GoogleDriveManager");
    EXPECT_EQ(PluginClassNames::AndroidClassNameSharedContainer, package + ".SharedContainerManager");
    EXPECT_EQ(PluginClassNames::AndroidClassNameWidget, package + ".TALVORNWidget");
}

TEST(PluginFactoryTest, WithoutAPluginCallsAnswerLikeADeviceWithoutCalendarsAndLogOncePerClass) {
    ScopedPluginFactoryOverride none(nullptr);
    // Has to exist before the first Create, which is when the warning is logged.
    ScopedLogCapture capture;

    auto calendar = Plugins::Create<IGoogleCalendar>();
    EXPECT_EQ(calendar->GetPermissionStatus(), IGoogleCalendar::PermissionNotDecided);
    EXPECT_EQ(calendar->GetCalendarsJson(false), "{\"calendars\":[]}");
    EXPECT_EQ(calendar->GetEventsJson(2024, 6, 1, 2024, 6, 30, "dev_1"), "{\"events\":[]}");
    EXPECT_EQ(calendar->SaveNewEvent("{}"), "");
    EXPECT_EQ(calendar->GetDateStringMMMd(2024, 6, 1), "null");
    EXPECT_EQ(calendar->GetWeekdayValue(2024, 6, 2), 1); // a Sunday
    calendar->RequestPermissions();                      // dropped, no crash
    // A second object of the same class adds no second warning, so the count below stays at 1.
    auto again = Plugins::Create<IGoogleCalendar>();
    EXPECT_EQ(CountLines(capture, LogLevel::Warning, kMissingCalendar), 1u);

    auto util = Plugins::Create<IUtil>();
    EXPECT_EQ(util->GetLocalizedDecimalPoint(), ".");
    // Two decimals, a point and no grouping: 1234.5 becomes "1234.50".
    EXPECT_EQ(util->GetLocalizedAmountString(1234.5), "1234.50");
    // These three calls have no result to compare; they pass if they return without throwing.
    Plugins::Create<IGoogleDriveManager>()->MakeBackupNow("", "{}");
    Plugins::Create<ISharedContainerManager>()->Save("{}");
    Plugins::Create<ITALVORNWidget>()->updateDisp();
    EXPECT_TRUE(capture.Contains(
        LogLevel::Warning,
        "[PluginFactory.Create] no native plugin installed: com.pelno.marrowgateplugins.Util"));

    // A newly installed factory reports its own missing classes again.
    ScopedPluginFactoryOverride other(std::make_shared<PluginFactory>());
    // This factory has no makers either, so the warning appears again and the count goes from 1 to
    // 2. What has already been reported is therefore not remembered across factories.
    Plugins::Create<IGoogleCalendar>();
    EXPECT_EQ(CountLines(capture, LogLevel::Warning, kMissingCalendar), 2u);
}

TEST(PluginFactoryTest, RegisteredMakersGiveAFreshObjectPerCall) {
    auto factory = std::make_shared<PluginFactory>();
    int made = 0;
    // The maker runs on Create, not on Register, so the counter is still 0 after this statement.
    // It is captured by reference and has to outlive the calls made through the factory.
    factory->Register(std::string(IGoogleCalendar::ClassName), [&made]() -> std::unique_ptr<IPluginObject> {
        ++made;
        auto fake = std::make_shared<FakePluginFactory>();
        return fake->Create(IGoogleCalendar::ClassName);
    });
    ScopedPluginFactoryOverride scoped(factory);
    auto a = Plugins::Create<IGoogleCalendar>();
    auto b = Plugins::Create<IGoogleCalendar>();
    // Both objects are still alive here, so different addresses really mean two objects and not
    // reused memory.
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(factory->IsRegistered(IGoogleCalendar::ClassName));
    EXPECT_FALSE(factory->IsRegistered(IUtil::ClassName));
}

TEST(PluginFactoryTest, AFactoryAnsweringWithTheWrongInterfaceIsAProgrammingFault) {
    auto factory = std::make_shared<PluginFactory>();
    // Puts a calendar object under the IUtil name. Registration cannot notice this, since makers
    // hand back the common base type, so the mismatch comes to light when Create asks for IUtil.
    factory->Register(std::string(IUtil::ClassName), [] {
        auto fake = std::make_shared<FakePluginFactory>();
        return fake->Create(IGoogleCalendar::ClassName);
    });
    ScopedPluginFactoryOverride scoped(factory);
    EXPECT_THROW(Plugins::Create<IUtil>(), std::logic_error);
}

TEST(FakePluginFactoryTest, RecordsEveryCallWithItsArgumentsAndGivesScriptedAnswers) {
    auto fake = std::make_shared<FakePluginFactory>();
    ScopedPluginFactoryOverride scoped(fake);
    fake->SetAnswer("GetPermissionStatus", 1);
    fake->SetAnswer("SaveNewEvent", std::string("dev-42"));
    // A responder works out its answer from the recorded call, where SetAnswer gives a fixed one.
    // Here it echoes the last argument, the calendar id, and std::get would throw if that were not
    // a string.
    fake->SetResponder("GetEventsJson", [](const PluginCall& call) -> PluginValue {
        return "{\"events\":[],\"asked\":\"" + std::get<std::string>(call.args.back()) + "\"}";
    });

    // The created object is a temporary that dies at the end of the statement. That is why five
    // objects have been created but none are alive at the end, while the scripted answers live on
    // in the fake.
    EXPECT_EQ(Plugins::Create<IGoogleCalendar>()->GetPermissionStatus(), 1);
    EXPECT_EQ(Plugins::Create<IGoogleCalendar>()->SaveNewEvent("{\"_id\":\"\"}"), "dev-42");
    EXPECT_EQ(Plugins::Create<IGoogleCalendar>()->GetEventsJson(2024, 4, 1, 2024, 4, 30, "cal-1"),
              "{\"events\":[],\"asked\":\"cal-1\"}");
    Plugins::Create<IGoogleCalendar>()->DeleteEvent("{}", true);
    // Unscripted methods answer like a device without calendars.
    EXPECT_EQ(Plugins::Create<IGoogleCalendar>()->GetCalendarsJson(true), "{\"calendars\":[]}");

    EXPECT_EQ(fake->CreatedCount(IGoogleCalendar::ClassName), 5u);
    EXPECT_EQ(fake->LiveObjects(), 0u);
    ASSERT_EQ(fake->Calls().size(), 5u);
    // Calls are kept in the order made, so index 2 is the third one, after GetPermissionStatus and
    // SaveNewEvent.
    const PluginCall& events = fake->Calls()[2];
    EXPECT_EQ(events.className, IGoogleCalendar::ClassName);
    EXPECT_EQ(events.method, "GetEventsJson");
    // The explicit std::string keeps the literal, which is a pointer, from being taken as the bool
    // that a PluginValue can also hold.
    const std::vector<PluginValue> expected = {2024, 4, 1, 2024, 4, 30, std::string("cal-1")};
    EXPECT_EQ(events.args, expected);
    const std::vector<PluginValue> deleteArgs = {std::string("{}"), true};
    EXPECT_EQ(fake->CallsOf("DeleteEvent").at(0).args, deleteArgs);
    EXPECT_EQ(fake->CallCount("GetCalendarsJson"), 1u);
}

TEST(FakePluginFactoryTest, AThrowFromThePluginReachesTheCaller) {
    auto fake = std::make_shared<FakePluginFactory>();
    ScopedPluginFactoryOverride scoped(fake);
    fake->SetThrow("Save", "storage gone");
    auto container = Plugins::Create<ISharedContainerManager>();
    try {
        container->Save("{}");
        // Without this line the test would pass silently if Save returned normally.
        FAIL() << "expected a throw";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "storage gone");
    }
    // The call is recorded even though it ended in a throw.
    EXPECT_EQ(fake->CallCount("Save"), 1u);
}

TEST(FakePluginFactoryTest, CallsAnsweredByCallbackAreListedAsExpectingOne) {
    auto fake = std::make_shared<FakePluginFactory>();
    ScopedPluginFactoryOverride scoped(fake);
    Plugins::Create<IGoogleCalendar>()->RequestPermissions();
    Plugins::Create<IGoogleDriveManager>()->ShowDocumentPicker("activity");
    // The fake notes which callbacks a real plugin would answer with, in call order. The picker
    // lists two names because it may end in success or in failure.
    ASSERT_EQ(fake->ExpectedCallbacks().size(), 2u);
    EXPECT_EQ(fake->ExpectedCallbacks()[0].callbackNames,
              std::vector<std::string>{"EK_Callback_RequestEntityComplete"});
    EXPECT_EQ(
        fake->ExpectedCallbacks()[1].callbackNames,
        (std::vector<std::string>{"CD_Callback_PickDocumentSuccess", "CD_Callback_PickDocumentFailed"}));
}

TEST(FakePluginFactoryTest, AMissingClassFallsBackToTheUnavailablePlugin) {
    auto fake = std::make_shared<FakePluginFactory>();
    fake->SetClassMissing(IGoogleCalendar::ClassName);
    ScopedPluginFactoryOverride scoped(fake);
    ScopedLogCapture capture;
    EXPECT_EQ(Plugins::Create<IGoogleCalendar>()->GetPermissionStatus(), 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, kMissingCalendar));
    EXPECT_TRUE(fake->Calls().empty());
}

TEST(GoogleCalendarDateStringTest, FormatNamesCallTheirMethodAndOthersLogAndYieldNull) {
    auto fake = std::make_shared<FakePluginFactory>();
    ScopedPluginFactoryOverride scoped(fake);
    const std::pair<const char*, const char*> cases[] = {
        {"d", "GetDateStringd"},
        {"EEEE", "GetDateStringEEEE"},
        {"MMMd", "GetDateStringMMMd"},
        {"MMMMd", "GetDateStringMMMMd"},
        {"MMMdEEE", "GetDateStringMMMdEEE"},
        {"yyyyMMM", "GetDateStringyyyyMMM"},
        {"MMMdEEEE", "GetDateStringMMMdEEEE"},
        {"yyyyMMMd", "GetDateStringyyyyMMMd"},
        {"yyyyMMddEEE", "GetDateStringyyyyMMddEEE"},
    };
    // The fake keeps its calls from one row to the next, so the count of 1 holds because no two
    // rows share a method. A format sent to the wrong method would miss its scripted text.
    for (const auto& [format, method] : cases) {
        fake->SetAnswer(method, std::string("text of ") + format);
        auto plugin = Plugins::Create<IGoogleCalendar>();
        EXPECT_EQ(IGoogleCalendar::EK_GetDateString(*plugin, 2024, 3, 9, format),
                  std::string("text of ") + format);
        // The format itself is not passed on, as the method name already carries it.
        const std::vector<PluginValue> args = {2024, 3, 9};
        ASSERT_EQ(fake->CallCount(method), 1u) << format;
        EXPECT_EQ(fake->CallsOf(method)[0].args, args);
    }

    // Drops the calls of the loop above, so that the final check speaks for the unknown format
    // alone.
    fake->ClearCalls();
    ScopedLogCapture capture;
    auto plugin = Plugins::Create<IGoogleCalendar>();
    // The result is the text "null", not an empty string or a throw, and the plugin is not asked.
    EXPECT_EQ(IGoogleCalendar::EK_GetDateString(*plugin, 2024, 3, 9, "yyyy"), "null");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "invalid format:yyyy"));
    EXPECT_TRUE(fake->Calls().empty());
}
