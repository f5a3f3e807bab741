/*
 * Checks the order, pace and fade of the spinner's bars, and how it stops and resumes. A helper
 * steps the hosted screen frame by frame and turns the movement of the emit index into a list of
 * lit bars. The tests compare that list with the expected rate and read the first bar's colour at
 * chosen moments of its fade.
 */
#include "ui/controls/ActivityIndicator.h"

#include "host/HostTestSupport.h"
#include "ui/Builder.h"
#include "ui/Theme.h"
#include "ui/controls/ActivityIndicatorBar.h"

#include <gtest/gtest.h>
#include <vector>

namespace Talvorn::Ui {
namespace {

// Which bar lit up in each frame, by its place in the spinner's list.
std::vector<std::size_t> EmittedOver(Engine::Testing::HostedScreen& screen, ActivityIndicator& spinner,
                                     double seconds) {
    // A bar counts as lit once EmitIndex has moved past it, so the bar at the starting index is
    // listed only when the spinner moves on.
    std::vector<std::size_t> emitted;
    std::size_t index = spinner.EmitIndex();
    const double end = screen.runtime.Time() + seconds;
    // The small tolerance absorbs rounding in the summed frame times, which could otherwise cost
    // one extra frame.
    while (screen.runtime.Time() < end - 1e-9) {
        screen.host.Frames(1);
        // A loop and not a single test, because a long frame may light several bars. If the index
        // goes from 10 to 1, bars 10, 11 and 0 are listed.
        while (index != spinner.EmitIndex()) {
            emitted.push_back(index);
            index = (index + 1) % spinner.Bars().size();
        }
    }
    return emitted;
}

TEST(ActivityIndicator, LightsItsBarsInOrderEighteenASecondAndWrapsRound) {
    Engine::Testing::HostedScreen screen;
    auto& spinner = Ui::Build(screen.root)
                        .Add<ActivityIndicator>(
                            "Busy", {480, 480, Theme::ActivityIndicatorSize, Theme::ActivityIndicatorSize});
    ASSERT_EQ(spinner.Bars().size(), static_cast<std::size_t>(ActivityIndicator::kDefaultBarCount));
    EXPECT_TRUE(spinner.IsSpinning()) << "it spins as soon as it is active";
    const std::size_t first = spinner.EmitIndex(); // the first bar lit on becoming active
    const std::vector<std::size_t> emitted = EmittedOver(screen, spinner, 2.0);
    // Eighteen a second for two seconds is 36; one more or less is allowed for where the frames
    // fall.
    ASSERT_GE(emitted.size(), 35u);
    ASSERT_LE(emitted.size(), 37u);
    for (std::size_t i = 0; i < emitted.size(); ++i) {
        // With first at 1, the entry at i = 11 must be bar 0. The literal 12 has to agree with the
        // default bar count.
        ASSERT_EQ(emitted[i], (first + i) % 12) << "bar " << i;
    }
}

TEST(ActivityIndicator, ABarFadesFromWhiteToGreyAndStopsWhenHidden) {
    Engine::Testing::HostedScreen screen;
    auto& spinner = Ui::Build(screen.root)
                        .Add<ActivityIndicator>(
                            "Busy", {480, 480, Theme::ActivityIndicatorSize, Theme::ActivityIndicatorSize});
    ActivityIndicatorBar* bar = spinner.Bars().front();
    EXPECT_EQ(bar->GetColor(), ActivityIndicatorBar::START_COLOR) << "the first bar lights at once";
    screen.host.Wait(ActivityIndicatorBar::EMIT_TIME / 2);
    EXPECT_NE(bar->GetColor(), ActivityIndicatorBar::START_COLOR);
    EXPECT_NE(bar->GetColor(), ActivityIndicatorBar::END_COLOR);
    // The extra 0.02 s carries the bar past the end of its fade. The whole wait must stay under
    // one round, 12 / 18 or about 0.67 s, or this bar would be lit again.
    screen.host.Wait(ActivityIndicatorBar::EMIT_TIME / 2 + 0.02);
    EXPECT_EQ(bar->GetColor(), ActivityIndicatorBar::END_COLOR);

    spinner.SetActive(false);
    screen.host.Frames(1);
    EXPECT_FALSE(spinner.IsSpinning());
    const std::size_t stoppedAt = spinner.EmitIndex();
    // Becoming active lights one bar at once, so the index moves by one without a frame: stopped
    // at 11, it reads 0.
    spinner.SetActive(true);
    EXPECT_TRUE(spinner.IsSpinning());
    EXPECT_EQ(spinner.EmitIndex(), (stoppedAt + 1) % 12) << "it goes on from where it stopped";
}

} // namespace
} // namespace Talvorn::Ui
