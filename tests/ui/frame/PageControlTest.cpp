/*
 * Checks a row of page dots: stepping wraps at both ends, one dot carries the selected colour, and
 * an empty row tolerates every call. The tests change the count or the selection and then compare
 * the index with what ColouredDot finds in the actual colours, so a dot left in the wrong colour
 * shows up even when the index is right.
 */
#include "ui/frame/PageControl.h"

#include "engine/TemplateBuilder.h"
#include "engine/render/Image.h"
#include "host/HostTestSupport.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Talvorn::Ui {
namespace {

// The index of the one dot in the selected colour, -1 for none, -2 for more than one.
int ColouredDot(const PageControl& dots) {
    int found = -1;
    for (int i = 0; i < dots.DotCount(); ++i) {
        if (dots.Dot(i)->GetColor() == dots.SelectedColor()) {
            // Once at -2 it stays there: dots 1 and 3 coloured give 1 and then -2, and a further
            // one changes nothing.
            found = found == -1 ? i : -2;
        } else {
            EXPECT_EQ(dots.Dot(i)->GetColor(), dots.NormalColor()) << "dot " << i;
        }
    }
    return found;
}

TEST(PageControl, StepsWrapAtBothEndsAndOnlyTheSelectedDotIsColoured) {
    struct Case {
        const char* name;
        int dots;
        int start;
        std::vector<int> steps; // +1 SelectNext, -1 SelectPrevious
        int end;
    };
    const std::vector<Case> cases = {
        {"back from the first of five", 5, 0, {-1}, 4}, {"on from the last of five", 5, 4, {+1}, 0},
        {"on and back", 5, 2, {+1, +1, -1}, 3},         {"all the way round", 3, 1, {+1, +1, +1}, 1},
        {"one dot stays", 1, 0, {+1, -1, -1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Testing::HostedScreen screen;
        auto& dots = Ui::Build(screen.root).Add<PageControl>("Dots", {0, 2000, 1080, 40});
        dots.SetDotCount(c.dots);
        dots.SetSelectedIndex(c.start);
        EXPECT_EQ(ColouredDot(dots), c.start);
        // For {+1, +1, -1} from dot 2 of five the index goes 3, 4, 3; three steps on from dot 1 of
        // three go 2, 0, 1.
        for (int step : c.steps) {
            step > 0 ? dots.SelectNext() : dots.SelectPrevious();
        }
        EXPECT_EQ(dots.SelectedIndex(), c.end);
        EXPECT_EQ(ColouredDot(dots), c.end);
    }
}

TEST(PageControl, WithoutDotsNothingHappens) {
    Engine::Testing::HostedScreen screen;
    auto& dots = Ui::Build(screen.root).Add<PageControl>("Dots", {0, 2000, 1080, 40});
    // There are no dots yet, so wrapping has no count to work with and the index must stay at 0.
    dots.SetSelectedIndex(0);
    dots.SelectNext();
    dots.SelectPrevious();
    EXPECT_EQ(dots.SelectedIndex(), 0);
    dots.SetDotCount(3);
    // Going back to none must remove the dots just made as well as leave the index at 0.
    dots.SetDotCount(0);
    dots.SelectPrevious();
    EXPECT_EQ(dots.SelectedIndex(), 0);
    screen.host.Frames(1);
    EXPECT_EQ(screen.root.Find("Dots")->ChildCount(), 0u);
}

TEST(PageControl, CollectsTheDotsOfItsTemplateAndTakesItsColours) {
    Engine::Testing::HostedScreen screen;
    screen.runtime.RegisterTemplate("PagerDots", [](Engine::TemplateContext& context) {
        auto& dots = context.CreateRoot<PageControl>("Dots");
        // The dots come from the template as plain images, without any SetDotCount call; the
        // control has to find the four itself.
        for (int i = 0; i < 4; ++i) {
            Engine::Build(dots).Add<Engine::Image>("Circle" + std::to_string(i), {i * 40.0f, 0, 20, 20});
        }
    });
    auto* dots = PageControl::InstantiateWithParent<PageControl>("PagerDots", &screen.root);
    ASSERT_NE(dots, nullptr);
    EXPECT_EQ(dots->DotCount(), 4);
    EXPECT_EQ(dots->NormalColor(), Theme::PageDotNormal);
    EXPECT_EQ(ColouredDot(*dots), 0);
    const Engine::Color red = Theme::SystemColor(Marrowgate::Data::ColorName::RED);
    dots->SetColors(Theme::Hairline, red);
    // Steps back from dot 0 and wraps to dot 3, so both new colours can be seen.
    dots->SelectPrevious();
    EXPECT_EQ(dots->Dot(3)->GetColor(), red);
    EXPECT_EQ(dots->Dot(0)->GetColor(), Theme::Hairline);
}

} // namespace
} // namespace Talvorn::Ui
