/*
 * Drives a link label with simulated taps and checks which addresses reach the platform's URL
 * opener. A recording opener takes the place of the current one for the lifetime of each fixture,
 * so a test sets an address, taps, and then reads the recorded requests. The tap position is
 * looked up from the visible text.
 */
#include "ui/controls/OpenURLText.h"

#include "engine/host/NodeQuery.h"
#include "host/HostTestSupport.h"
#include "testing/RecordingUrlOpener.h"
#include "ui/Builder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Talvorn::Ui {
namespace {

using Screen = Engine::Testing::HostedScreen;
using Strings = std::vector<std::string>;

struct LinkScreen {
    LinkScreen() : link(Ui::Build(screen.root).Add<OpenURLText>("Privacy", {60, 300, 600, 120})) {
        link.SetText("Privacy policy");
        screen.host.Frames(1);
    }
    void TapLink() {
        const Engine::NodeQuery query(screen.runtime, screen.host.CanvasSize());
        // Exactly one node may show this text. A failed ASSERT leaves this helper, not the test
        // that called it.
        const auto targets = query.Targets(query.WithText("Privacy policy"));
        ASSERT_EQ(targets.size(), 1u);
        screen.host.Tap(targets.front().point);
    }

    // Members are initialised in this order: the override has to stand before the screen and its
    // link are made, and it is taken down after them.
    std::shared_ptr<Platform::RecordingUrlOpener> opener = std::make_shared<Platform::RecordingUrlOpener>();
    Platform::ScopedUrlOpenerOverride scope{opener};
    Screen screen;
    OpenURLText& link;
};

TEST(OpenURLText, ATapOpensTheConfiguredAddressOnce) {
    LinkScreen s;
    s.link.SetUrl("https://talvorn.app/privacy-policy/");
    int clicks = 0;
    s.link.onClicked.AddListener([&] { ++clicks; });
    s.TapLink();
    EXPECT_EQ(s.opener->Requests(), Strings{"https://talvorn.app/privacy-policy/"});
    EXPECT_EQ(clicks, 1) << "screen code still hears the tap";
    s.TapLink();
    EXPECT_EQ(s.opener->Requests().size(), 2u);
}

TEST(OpenURLText, WithoutAnAddressOrWhileDisabledNothingIsOpened) {
    LinkScreen s;
    s.TapLink();
    EXPECT_TRUE(s.opener->Requests().empty()) << "empty address";

    s.link.SetUrl("mailto:support@talvorn.app");
    s.link.SetEnabled(false);
    s.screen.host.Frames(1);
    // Aims at the centre of the laid-out rectangle instead of using TapLink, so the check does not
    // depend on the query listing a disabled link.
    const Engine::ScreenRect& rect = s.link.Layout().screenRect;
    s.screen.host.Tap({rect.x + rect.width / 2, rect.y + rect.height / 2});
    EXPECT_TRUE(s.opener->Requests().empty()) << "disabled";

    s.link.SetEnabled(true);
    s.screen.host.Frames(1);
    s.TapLink();
    EXPECT_EQ(s.opener->Requests(), Strings{"mailto:support@talvorn.app"});
}

} // namespace
} // namespace Talvorn::Ui
