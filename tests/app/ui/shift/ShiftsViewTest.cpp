// The stamping palette: the fixed cells and one cell per template fill columns of two in grid order, a
// day-off template shows its workplace in place of a time span, taps reach the right callback, a shorter
// list switches the surplus cells off (so a name names one cell), and the mouse wheel turns the strip
// sideways when the cells do not fit.

#include "app/ui/shift/ShiftsView.h"

#include "app/ui/shift/ShiftCell.h"
#include "calendar/Period.h"
#include "engine/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/NodeQuery.h"
#include "engine/input/InputSystem.h"
#include "engine/render/ScrollView.h"
#include "engine/render/TextLabel.h"
#include "salary/Shift.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Marrowgate::ShiftSetting {
namespace {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

constexpr float kTop = 1700.0f;
// Exactly two rows of cells and the one gap between them, the same sizes the expected y positions
// below are built from.
constexpr float kHeight = 2.0f * Theme::StampCellHeight + Theme::StampCellGap;

Data::Shift Template(const std::string& title, bool holiday = false) {
    Data::Shift shift = Data::Shift::CreateNewShift("local_000", "Shop");
    shift.eventData.SetTitle(title);
    // The early cell's subtitle is checked against this 9:00 to 17:00 span. A holiday template
    // gets the same hours, so when its cell shows no time span, that comes from the holiday flag
    // and not from missing data.
    shift.eventData.SetupDate(Data::Period(2024, 3, 3, 9, 0, 17, 0));
    if (holiday) {
        shift.SetIsHoliday(true);
    }
    return shift;
}

// Member order matters: the host and the root are built from the runtime, so it is declared first
// and destroyed last, and the constructor body runs once all members exist. The view is created in
// the tree under root and only pointed to here. The callbacks capture this, so a Palette must stay
// where it was made.
struct Palette {
    Palette() {
        root.Layout().Stretch();
        view = &Talvorn::Ui::Build(root).Add<ShiftsView>("ShiftsView", {0, kTop, 1080, kHeight});
        view->Build(1080, kHeight);
        view->barColor = [](const Data::Shift&) { return Theme::Accent; };
        // The four callbacks write to one shared list, so a single comparison checks which
        // callback ran, with which index and in what order, and also catches an extra or missing
        // call.
        view->onClickShift = [this](int index) { taps.push_back("shift " + std::to_string(index)); };
        view->onClickBlank = [this] { taps.push_back("blank"); };
        view->onClickEnterManually = [this] { taps.push_back("manual"); };
        view->onClickAddNew = [this] { taps.push_back("add"); };
    }
    Engine::ScreenRect Rect(std::string_view name) {
        const auto found = Engine::NodeQuery(runtime, host.CanvasSize()).WithName(name);
        // EXPECT and not ASSERT, because gtest's fatal checks need a function returning void. On a
        // miss the test goes on with an empty rect, so later position checks can fail as well.
        EXPECT_EQ(found.size(), 1u) << name;
        return found.empty() ? Engine::ScreenRect{} : found[0]->rect;
    }
    void Tap(std::string_view name) {
        const Engine::ScreenRect rect = Rect(name);
        host.Tap({rect.x + rect.width / 2, rect.y + rect.height / 2});
        host.Frames(2);
    }

    Engine::Runtime runtime{Engine::ClockMode::Virtual};
    Engine::HeadlessHost host{runtime, 1080, 2340};
    Engine::ScreenObject& root = runtime.AddRoot<Engine::ScreenObject>("Root");
    ShiftsView* view = nullptr;
    std::vector<std::string> taps;
};

TEST(ShiftsView, CellsFillColumnsOfTwoInGridOrderAndTapsReachTheirCallbacks) {
    Palette palette;
    palette.view->Show({Template("Early"), Template("Late"), Template("Off", true)}, false);
    palette.host.Frames(2);
    const std::vector<std::string> order = {"ShiftBlankCell", "ShiftManualCell", "ShiftCell-0",
                                            "ShiftCell-1",    "ShiftCell-2",     "ShiftAddCell"};
    for (std::size_t slot = 0; slot < order.size(); ++slot) {
        const Engine::ScreenRect rect = palette.Rect(order[slot]);
        // Integer division gives the column and the remainder the row: slot 5, the add cell, is
        // column 2, row 1, so its x is the padding plus two steps of cell and gap.
        const float column = static_cast<float>(slot / 2);
        EXPECT_NEAR(rect.x, Theme::StampPanelPadding + column * (Theme::StampCellWidth + Theme::StampCellGap),
                    0.5f)
            << order[slot];
        EXPECT_NEAR(rect.y,
                    kTop + static_cast<float>(slot % 2) * (Theme::StampCellHeight + Theme::StampCellGap),
                    0.5f)
            << order[slot];
    }
    auto* off = dynamic_cast<ShiftCell*>(palette.runtime.FindObjectByName("ShiftCell-2"));
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->SubTitle().Text(), "Shop") << "a day off has no time span";
    EXPECT_EQ(off->Workplace().Text(), "");
    auto* early = dynamic_cast<ShiftCell*>(palette.runtime.FindObjectByName("ShiftCell-0"));
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->SubTitle().Text(), "09:00 - 17:00");
    EXPECT_EQ(early->Workplace().Text(), "Shop");

    for (const std::string& name : order) {
        palette.Tap(name);
    }
    EXPECT_EQ(palette.taps,
              (std::vector<std::string>{"blank", "manual", "shift 0", "shift 1", "shift 2", "add"}));

    // Fewer templates: the surplus cell is off and the add cell moves up beside the last template.
    palette.view->Show({Template("Early")}, false);
    palette.host.Frames(2);
    EXPECT_TRUE(
        Engine::NodeQuery(palette.runtime, palette.host.CanvasSize()).WithName("ShiftCell-1").empty());
    // Blank, manual and one template take slots 0 to 2, so the add cell lands in slot 3: column 1,
    // second row, one cell and one gap below the top.
    EXPECT_NEAR(palette.Rect("ShiftAddCell").y, kTop + Theme::StampCellHeight + Theme::StampCellGap, 0.5f);
}

TEST(ShiftsView, AppearingCellsEndInPlaceAndTheWheelTurnsAStripThatDoesNotFit) {
    Palette palette;
    std::vector<Data::Shift> many;
    for (int i = 0; i < 9; ++i) {
        many.push_back(Template("S" + std::to_string(i)));
    }
    palette.view->Show(many, true);
    palette.host.Frames(1);
    EXPECT_TRUE(palette.view->IsAppearing());
    palette.host.Wait(2.0);
    EXPECT_FALSE(palette.view->IsAppearing());
    // Template 4 comes after the two fixed cells, in slot 6, an even slot, so it must rest in the
    // top row.
    EXPECT_NEAR(palette.Rect("ShiftCell-4").y, kTop, 0.5f);

    Engine::ScrollView& strip = palette.view->Scroll();
    EXPECT_GT(strip.MaxOffset().x, 0.0f);
    palette.host.Input().Scroll({540, kTop + 100}, {0, 1});
    palette.host.Frames(2);
    EXPECT_GT(strip.Offset().x, 0.0f) << "a plain wheel moves on to the later cells";
    // Five steps back outweigh the one step forward, so the offset has to stop at zero and not go
    // negative.
    palette.host.Input().Scroll({540, kTop + 100}, {0, -5});
    palette.host.Frames(2);
    EXPECT_FLOAT_EQ(strip.Offset().x, 0.0f);
}

} // namespace
} // namespace Marrowgate::ShiftSetting
