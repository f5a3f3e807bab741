/*
 * Checks two components that switch their own object on or off by the platform flags. The table
 * tests override the flags, make the part inside a build scope so that its settings are in place
 * before it wakes, run a frame and compare the active state. The last test takes the flags of the
 * running build and makes the parts without settings.
 */
#include "engine/Runtime.h"
#include "host/HostTestSupport.h"
#include "platform/PlatformFlags.h"
#include "ui/controls/ActiveObjectOnlyAndroid.h"
#include "ui/controls/ActiveSwitch.h"

#include <gtest/gtest.h>

namespace Talvorn::Ui {
namespace {

using Screen = Engine::Testing::HostedScreen;

// Forced active comes first, then forced inactive, then the platform. Android with only force
// inactive set is therefore off, while another platform with both forces set is on. The eight rows
// are all the combinations of the three inputs.
TEST(ActiveObjectOnlyAndroid, ShowsOnAndroidUnlessForcedInactiveAndElsewhereOnlyWhenForcedActive) {
    struct Case {
        bool isAndroid;
        bool forceActive;
        bool forceInactive;
        bool active;
    };
    const Case cases[] = {
        {true, false, false, true},   {true, false, true, false},
        {true, true, false, true},    {true, true, true, true}, // forced active wins
        {false, false, false, false}, {false, false, true, false},
        {false, true, false, true},   {false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "android " << c.isAndroid << ", force active " << c.forceActive
                                        << ", force inactive " << c.forceInactive);
        // The bare rule is checked before the live object gets the same inputs, so a failure tells
        // a wrong decision from a setting that did not arrive.
        EXPECT_EQ(ActiveObjectOnlyAndroid::ShouldBeActive(c.isAndroid, c.forceActive, c.forceInactive),
                  c.active);

        // Declared before the screen, so the flags still hold while the screen is taken down at
        // the end of the row.
        Platform::ScopedPlatformFlagsOverride platform({.isAndroid = c.isAndroid});
        Screen screen;
        ActiveObjectOnlyAndroid* part = nullptr;
        Engine::ScreenObject* child = nullptr;
        {
            // As a builder makes it: configured first, awake when the build is done.
            Engine::Runtime::BuildScope build(screen.runtime);
            part = &screen.root.AddChild<ActiveObjectOnlyAndroid>("BackHint");
            child = &part->AddChild<Engine::ScreenObject>("Text");
            part->SetForceActive(c.forceActive);
            part->SetForceInactive(c.forceInactive);
        }
        screen.host.Frames(1);
        EXPECT_EQ(part->ActiveSelf(), c.active);
        EXPECT_EQ(child->ActiveInHierarchy(), c.active) << "its children go with it";
    }
}

// The flag of the other platform is ignored: on Android, android off and others on gives off;
// elsewhere, android on and others off gives off too.
TEST(ActiveSwitch, TheFlagOfThePlatformItRunsOnDecides) {
    struct Case {
        bool isAndroid;
        bool android;
        bool others;
        bool active;
    };
    const Case cases[] = {
        {true, true, false, true},   {true, false, true, false}, {true, false, false, false},
        {false, true, false, false}, {false, false, true, true}, {false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "android " << c.isAndroid << ", flags " << c.android << "/" << c.others);
        Platform::ScopedPlatformFlagsOverride platform({.isAndroid = c.isAndroid});
        Screen screen;
        ActiveSwitch* part = nullptr;
        {
            Engine::Runtime::BuildScope build(screen.runtime);
            part = &screen.root.AddChild<ActiveSwitch>("StoreLink");
            part->SetAndroid(c.android);
            part->SetOthers(c.others);
        }
        screen.host.Frames(1);
        EXPECT_EQ(part->ActiveSelf(), c.active);
    }
}

TEST(PlatformSwitches, ThisAppsOwnBuildIsNotAndroid) {
    EXPECT_FALSE(Platform::PlatformFlags::Current()->isAndroid);
    Screen screen;
    // Unconfigured, made outside a build: both choose at once, as on the desktop.
    auto& androidOnly = screen.root.AddChild<ActiveObjectOnlyAndroid>("AndroidOnly");
    auto& switched = screen.root.AddChild<ActiveSwitch>("Switched");
    // No frame runs before these checks, so the choice has to be made by the time AddChild
    // returns.
    EXPECT_FALSE(androidOnly.ActiveSelf());
    EXPECT_FALSE(switched.ActiveSelf());
}

} // namespace
} // namespace Talvorn::Ui
