/*
 * Drives the engine through a headless host, with pointer, key and text input as a user would give
 * them, and checks layout, scrolling, text editing, timing and screenshots. Most tests build on
 * HostedScreen, and ScrollScreen and FieldScreen add a list or a text field to its root. Time is
 * virtual: it advances as the host runs frames, so waits and drag durations give repeatable
 * results. A change to the node tree or to an offset is followed by a frame before the next input,
 * so that the input meets the new layout.
 */
#include "HostTestSupport.h"
#include "engine/input/HitTest.h"
#include "engine/layout/LinearLayoutGroup.h"
#include "engine/render/InputField.h"
#include "engine/render/ScrollView.h"
#include "engine/tween/Animator.h"
#include "engine/tween/AnimatorController.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "support/TemporaryDirectory.h"

#include <cairo.h>
#include <gtest/gtest.h>

namespace Talvorn::Engine::Testing {
namespace {

// A 1000 x 800 viewport at (0, 0) over a vertical list of `rows` rows 200 high, padded and spaced.
struct ScrollScreen : HostedScreen {
    // With the default 20 rows the list is 20 + 20 x 200 + 19 x 5 + 30 = 4145 high against a
    // viewport of 800, which leaves plenty to scroll. Three rows make 660 and fit.
    explicit ScrollScreen(int rows = 20) {
        view = &Build(root).Add<ScrollView>("Scroll", {0, 0, 1000, 800});
        auto& list = view->AddChild<VerticalLayoutGroup>("Content");
        // The order is left, right, top, bottom, as the layout test below works out.
        list.padding = {10, 10, 20, 30};
        list.spacing = 5;
        list.controlChildHeight = true;
        list.forceExpandHeight = false;
        list.Layout().HangFromTop();
        for (int i = 0; i < rows; ++i) {
            auto& row = list.AddChild<Image>("Row" + std::to_string(i));
            row.Layout().element.preferredHeight = 200;
        }
        view->SetContent(&list);
        content = &list;
        host.Frames(2);
    }
    ScrollView* view = nullptr;
    ScreenObject* content = nullptr;
};

TEST(HostedLayoutTest, GroupWithPaddingSpacingAndFitterSizesToItsRows) {
    ScrollScreen screen(3);
    // 20 top + 3 x 200 + 2 x 5 + 30 bottom
    EXPECT_FLOAT_EQ(screen.content->Layout().rect.size.y, 660.0f);
    const auto& second = screen.content->ChildAt(1).Layout().screenRect;
    EXPECT_FLOAT_EQ(second.y, 20.0f + 200.0f + 5.0f);
    EXPECT_FLOAT_EQ(second.x, 10.0f);
    EXPECT_FLOAT_EQ(second.width, 1000.0f - 20.0f);
}

TEST(HostedScrollTest, FlingGlidesOnAndSlowsDown) {
    ScrollScreen screen;
    // 400 pixels in 0.1 s is a finger speed of 4000 pixels a second, well above the 1000 that the
    // velocity check asks for.
    screen.host.Drag({500, 700}, {500, 300}, 0.1); // a quick flick up
    const float released = screen.view->Offset().y;
    EXPECT_GT(screen.view->Velocity().y, 1000.0f);
    screen.host.Wait(0.3);
    const float later = screen.view->Offset().y;
    EXPECT_GT(later, released + 50.0f); // inertia carried it on
    screen.host.Wait(5.0);
    // The glide has to come to a real stop. A small remaining velocity would still shift the
    // offset in the wait that follows.
    EXPECT_FLOAT_EQ(screen.view->Velocity().y, 0.0f);
    const float settled = screen.view->Offset().y;
    screen.host.Wait(0.5);
    EXPECT_FLOAT_EQ(screen.view->Offset().y, settled);
    EXPECT_LE(settled, screen.view->MaxOffset().y);
}

TEST(HostedScrollTest, PulledPastAnEndItStretchesLessThanTheFingerAndSpringsBack) {
    ScrollScreen screen;
    screen.host.Down({500, 200});
    // The finger travels 400 pixels in steps of 20 and stays down, so the offset is read while the
    // list is still held past its top.
    for (int y = 220; y <= 600; y += 20) {
        screen.host.Move({500, static_cast<float>(y)});
    }
    const float stretched = screen.view->Offset().y;
    EXPECT_LT(stretched, 0.0f);    // past the top
    EXPECT_GT(stretched, -400.0f); // less than the finger moved
    screen.host.Up({500, 600});
    screen.host.Wait(1.0);
    EXPECT_FLOAT_EQ(screen.view->Offset().y, 0.0f);

    // The bottom end as well.
    screen.view->SetVerticalNormalizedPosition(0.0f);
    const float bottom = screen.view->MaxOffset().y;
    EXPECT_FLOAT_EQ(screen.view->Offset().y, bottom);
    // The list already rests at its end, so the whole pull goes into the stretch. The offset is
    // read right after the release, before the spring has brought it back.
    screen.host.Drag({500, 700}, {500, 100}, 0.3);
    EXPECT_GT(screen.view->Offset().y, bottom);
    screen.host.Wait(1.5);
    EXPECT_NEAR(screen.view->Offset().y, bottom, 0.01f);
}

TEST(HostedScrollTest, NormalisedPositionAndScrollTo) {
    ScrollScreen screen;
    const float max = screen.view->MaxOffset().y;
    ASSERT_GT(max, 0.0f);
    EXPECT_FLOAT_EQ(screen.view->VerticalNormalizedPosition(), 1.0f);
    screen.view->SetVerticalNormalizedPosition(0.25f);
    // The normalised position runs against the offset: 1 is the top and 0 the bottom, so 0.25 is
    // three quarters of the way down.
    EXPECT_FLOAT_EQ(screen.view->Offset().y, 0.75f * max);
    screen.view->ScrollTo({0, 100}, 0.25);
    screen.host.Wait(0.1);
    // After 0.1 s of the 0.25 s the list is still on its way up from 0.75 x max; after 0.3 s it
    // has arrived.
    EXPECT_GT(screen.view->Offset().y, 100.0f);
    screen.host.Wait(0.2);
    EXPECT_FLOAT_EQ(screen.view->Offset().y, 100.0f);
    // A duration of 0 jumps at once, so the offset is right without a frame in between.
    screen.view->ScrollTo({0, 1e6f}, 0);
    EXPECT_FLOAT_EQ(screen.view->Offset().y, max); // clamped to the end
}

// A list row that takes clicks and nothing else, as most rows do.
class ClickRow : public Image, public IPointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

TEST(HostedScrollTest, DraggingARowScrollsInsteadOfClicking) {
    ScrollScreen screen;
    auto& row = Build(screen.content->ChildAt(0)).Add<ClickRow>("Row", {0, 0, 300, 100});
    screen.host.Frames(1);
    screen.host.Drag({100, 300}, {100, 100}, 0.3);
    screen.host.Wait(2.0);
    EXPECT_GT(screen.view->Offset().y, 100.0f);
    EXPECT_EQ(row.clicks, 0);

    // A row that drags by itself keeps its drag: the list stays where it is.
    screen.view->SetOffset({0, 0});
    screen.PlaceProbe(screen.content->ChildAt(0), "Handle", {0, 0, 300, 100});
    screen.host.Frames(1);
    // With the offset back at 0 the handle spans y 20 to 120, so the press at y 60 lands on it.
    screen.host.Drag({100, 60}, {100, 20}, 0.2);
    // The probe writes one entry for a run of drags. A press that became a drag ends without a
    // click, so none is listed.
    EXPECT_EQ(screen.journal, (std::vector<std::string>{"Handle:down", "Handle:begindrag", "Handle:drag",
                                                        "Handle:up", "Handle:enddrag"}));
    EXPECT_FLOAT_EQ(screen.view->Offset().y, 0.0f);
}

TEST(HostedScrollTest, TapOnAGlidingListStopsItAndTapsNothing) {
    ScrollScreen screen(40);
    std::vector<ClickRow*> rows;
    for (int i = 0; i < 40; ++i) {
        rows.push_back(&Build(screen.content->ChildAt(i)).Add<ClickRow>("Row", {0, 0, 980, 200}));
    }
    // Summed over the rows, because the glide decides which row lies under the finger.
    auto clicks = [&] {
        int total = 0;
        for (const ClickRow* row : rows) {
            total += row->clicks;
        }
        return total;
    };
    screen.host.Frames(1);
    screen.host.Drag({500, 700}, {500, 300}, 0.1);
    screen.host.Wait(0.2);
    ASSERT_TRUE(screen.view->IsMoving());

    screen.host.Tap({500, 400});
    // Read after the tap and compared again half a second later: the glide must not resume once
    // the finger is up.
    const float stopped = screen.view->Offset().y;
    EXPECT_EQ(clicks(), 0);
    EXPECT_FALSE(screen.view->IsMoving());
    screen.host.Wait(0.5);
    EXPECT_FLOAT_EQ(screen.view->Offset().y, stopped);

    // At rest, the same tap goes to the row under it; so does a press on a glide that has all but ended.
    screen.host.Tap({500, 400});
    EXPECT_EQ(clicks(), 1);
    // A slow pull of 50 pixels in half a second leaves only a weak glide. After 1.5 s some
    // velocity remains, yet IsMoving() is already false, so the press counts as an ordinary tap
    // and also clears that remainder.
    screen.host.Drag({500, 700}, {500, 650}, 0.5);
    screen.host.Wait(1.5);
    EXPECT_GT(screen.view->Velocity().y, 0.0f);
    EXPECT_FALSE(screen.view->IsMoving());
    screen.host.Tap({500, 400});
    EXPECT_EQ(clicks(), 2);
    EXPECT_FLOAT_EQ(screen.view->Velocity().y, 0.0f);
}

TEST(HostedScrollTest, PressDuringAGlideCanDragTheListOnEvenOverADraggableRow) {
    ScrollScreen screen(40);
    // Every row drags by itself; the flick starts in the list's margin, beside them.
    for (int i = 0; i < 40; ++i) {
        screen.PlaceProbe(screen.content->ChildAt(i), "Handle", {0, 0, 980, 200});
    }
    screen.host.Frames(1);
    // The list has a left padding of 10 and the handles start there, so x = 5 misses them and the
    // flick reaches the list.
    screen.host.Drag({5, 700}, {5, 300}, 0.1);
    ASSERT_TRUE(screen.journal.empty());
    screen.host.Wait(0.1);
    ASSERT_TRUE(screen.view->IsMoving());
    // Makes sure that a handle lies under the next press. Otherwise the empty journal at the end
    // could merely mean that the press fell between two rows.
    ASSERT_EQ(HitTest::Raycast(screen.runtime, {500, 600})->Name(), "Handle");
    const float before = screen.view->Offset().y;
    screen.host.Drag({500, 600}, {500, 400}, 0.3);
    // The finger moves 200 pixels; the margin of 50 allows for a part of the way that does not
    // scroll.
    EXPECT_GT(screen.view->Offset().y, before + 150.0f);
    // Not even a "down" is recorded: the gliding list takes the whole gesture before the handle
    // sees it.
    EXPECT_TRUE(screen.journal.empty());
}

// Records what the field reports, in order: changes gets the text after each change, ended the
// final text of each finished edit.
struct FieldScreen : HostedScreen {
    FieldScreen() {
        field = &Build(root).Add<InputField>("Field", {40, 40, 1000, 140});
        field->SetPlaceholder("Title");
        field->onValueChanged = [this](const std::string& text) { changes.push_back(text); };
        field->onEndEdit = [this](const std::string& text) { ended.push_back(text); };
        host.Frames(1);
    }
    InputField* field = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ended;
};

TEST(HostedInputFieldTest, ReceivesComposedTextAndEndsTheEdit) {
    FieldScreen screen;
    screen.host.Tap({500, 100});
    ASSERT_TRUE(screen.field->IsFocused());
    EXPECT_TRUE(screen.host.Input().KeyboardShown());
    EXPECT_TRUE(screen.host.TextInputActive());

    screen.host.Type("Night ");
    screen.host.Compose("しふ");
    EXPECT_EQ(screen.field->Text(), "Night "); // a composition is not text yet
    EXPECT_EQ(screen.field->Model().DisplayText(), "Night しふ");
    // A new composition replaces the one before it, and the commit replaces the composition. The
    // text therefore gains the word once.
    screen.host.Compose("シフト");
    screen.host.Type("シフト"); // the input method commits
    EXPECT_EQ(screen.field->Text(), "Night シフト");
    EXPECT_TRUE(screen.field->Model().Composition().empty());

    screen.host.Key("Return");
    EXPECT_FALSE(screen.field->IsFocused());
    EXPECT_FALSE(screen.host.Input().KeyboardShown());
    EXPECT_EQ(screen.ended, (std::vector<std::string>{"Night シフト"}));
    // Two entries for two calls of Type: neither composition is reported as a change.
    EXPECT_EQ(screen.changes, (std::vector<std::string>{"Night ", "Night シフト"}));
}

TEST(HostedInputFieldTest, FiltersClipboardAndFocusLossByTapElsewhere) {
    FieldScreen screen;
    // Live: digits only; post: at most 4 characters kept.
    screen.field->SetLiveFilter([](const std::string&, std::size_t, std::string_view insert) {
        std::string digits;
        for (char c : insert) {
            if (c >= '0' && c <= '9') {
                digits += c;
            }
        }
        return digits;
    });
    screen.field->SetPostFilter([](const std::string& text) { return text.substr(0, 4); });
    screen.host.Tap({500, 100});
    screen.host.Type("1a2b3");
    EXPECT_EQ(screen.field->Text(), "123");
    screen.host.Key("ctrl+a");
    screen.host.Key("ctrl+c");
    EXPECT_EQ(screen.host.ClipboardText(), "123");
    // Drops the selection made by ctrl+a. Otherwise the paste would replace the text and leave
    // "123" instead of "123123".
    screen.host.Key("End");
    screen.host.Key("ctrl+v");
    EXPECT_EQ(screen.field->Text(), "123123");
    screen.host.Key("Backspace");
    // Five characters stand although the post filter keeps four: it is applied when the edit ends,
    // not while typing.
    EXPECT_EQ(screen.field->Text(), "12312");
    // The field ends at y 180, so this tap is well outside it. The post filter then cuts "12312"
    // to "1231", and onEndEdit receives the cut text.
    screen.host.Tap({500, 1500}); // outside: the edit ends
    EXPECT_FALSE(screen.field->IsFocused());
    EXPECT_EQ(screen.field->Text(), "1231");
    EXPECT_EQ(screen.ended, (std::vector<std::string>{"1231"}));
}

TEST(HostedInputFieldTest, UpAndDownMoveByDrawnLines) {
    HostedScreen screen;
    auto& field = Build(screen.root).Add<InputField>("Memo", {40, 40, 1000, 600});
    field.SetMultiline(true);
    const std::string wrapped = "Bring the spare keys for the night shift and hand them over at the gate "
                                "before six in the morning";
    field.SetText("Early\nLate shift\n" + wrapped);
    screen.host.Frames(1);
    screen.host.Tap({500, 100});
    ASSERT_TRUE(field.IsFocused());
    TextEditModel& model = field.Model();
    // The third line starts at 17: 6 characters for "Early" and its line break, 11 for "Late
    // shift" and its own.
    const std::size_t third = std::string("Early\nLate shift\n").size();
    // Sends one key and returns where the caret is afterwards.
    auto key = [&](const char* name) {
        screen.host.Key(name);
        return model.Caret();
    };

    model.SetCaret(0);
    EXPECT_EQ(key("Down"), 6u);    // start of the second line
    EXPECT_EQ(key("Down"), third); // start of the third
    const std::size_t wrappedLine = key("Down");
    // Where the line wraps depends on the font's widths, so only the bounds are checked and not an
    // exact position.
    EXPECT_GT(wrappedLine, third); // the third line wraps: down stays in it
    EXPECT_LT(wrappedLine, field.Text().size());
    EXPECT_EQ(key("Up"), third);
    EXPECT_EQ(key("Up"), 6u);
    EXPECT_EQ(key("Up"), 0u);
    EXPECT_EQ(key("Up"), 0u); // the first line: to its start

    // From the end of a longer line to a shorter one: its end, not past its line break.
    model.SetCaret(third - 1);
    // The caret starts at 16, ten characters into "Late shift". "Early" has only five, so it lands
    // at 5, just before that line's break.
    EXPECT_EQ(key("Up"), 5u);
    // From the last drawn line down: the end of the text; shift extends a selection.
    model.SetCaret(field.Text().size());
    EXPECT_EQ(key("Down"), field.Text().size());
    screen.host.Key("shift+Up");
    EXPECT_TRUE(model.HasSelection());
    EXPECT_EQ(model.SelectionEnd(), field.Text().size());
    // The last drawn line belongs to the wrapped third line, so one step up stays within that
    // line.
    EXPECT_GE(model.SelectionStart(), third);

    // A single line has no lines to move between: up and down go to its ends.
    field.SetMultiline(false);
    field.SetText("Night");
    model.SetCaret(2);
    // The caret goes from 2 to 0, then to 5, the length of "Night".
    EXPECT_EQ(key("Up"), 0u);
    EXPECT_EQ(key("Down"), 5u);
}

TEST(HostedInputFieldTest, DestroyedFocusedFieldReleasesTheKeyboard) {
    FieldScreen screen;
    screen.host.Tap({500, 100});
    ASSERT_TRUE(screen.host.Input().KeyboardShown());
    // The field is destroyed while it has the focus, and screen.field must not be used from here
    // on.
    ScreenObject::Destroy(screen.field);
    screen.host.Frames(2);
    EXPECT_FALSE(screen.host.Input().KeyboardShown());
    EXPECT_FALSE(screen.host.TextInputActive());
    screen.host.Type("lost"); // goes nowhere, breaks nothing
}

TEST(HostedTimingTest, TweenAndAnimatorStateEndOnTheVirtualClock) {
    HostedScreen screen;
    auto& box = Build(screen.root).Add<Image>("Box", {0, 0, 100, 100});
    // Stays at -1 if the callback does not run, which the time checks below then report.
    double tweenEnd = -1;
    double stateEnd = -1;
    const double start = screen.runtime.Time();
    // The tween drives nothing here: only the time of its completion is measured.
    TweenRunner::Start(
        box, Tween(0, 1, 0.5, Ease::OutCubic).OnComplete([&] { tweenEnd = screen.runtime.Time(); }));

    auto controller = std::make_shared<AnimatorController>();
    // The state lasts 0.75 s and scales its object by the progress t. SetTarget below makes that
    // object the box instead of the animator's own node, so the box has to end at scale 1.
    controller->AddState("Show", {0.75, false, "Base", [](ScreenObject& o, float t) {
                                      o.Layout().scale = {t, t};
                                  }});
    auto& animator = box.AddChild<Animator>("Animator");
    animator.SetController(controller);
    animator.SetTarget(&box);
    animator.Play("Show", [&](const std::string&) { stateEnd = screen.runtime.Time(); });

    screen.host.Wait(1.0);
    // Started mid-frame, each first moves in the next frame, so it ends within a frame after its time.
    EXPECT_NEAR(tweenEnd - start, 0.5, HeadlessHost::kFrameTime + 1e-6);
    // The check above allows a frame in either direction; this one rules out an end before the 0.5
    // s are over.
    EXPECT_GE(tweenEnd - start, 0.5 - 1e-6);
    EXPECT_NEAR(stateEnd - start, 0.75, HeadlessHost::kFrameTime + 1e-6);
    EXPECT_FLOAT_EQ(box.Layout().scale.x, 1.0f);
}

TEST(HostedCaptureTest, ShotWritesAPngOfTheHostSize) {
    struct Case {
        int width;
        int height;
    };
    // Both sizes have the same proportions, so the pixel counts have to follow the host and not
    // one fixed size.
    for (const Case c : {Case{1080, 2340}, Case{450, 975}}) {
        HostedScreen screen(c.width, c.height);
        Build(screen.root).Add<Image>("Box", {0, 0, 500, 500}).SetColor(Color::Hex(0xE0393E));
        screen.host.Frames(1);
        ::Talvorn::Testing::TemporaryDirectory directory;
        const std::string path = (directory / "shot.png").string();
        ASSERT_TRUE(screen.host.Shot(path));
        cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
        // Cairo reports a file that it cannot read through the surface's status and not by a null
        // pointer, so the status is checked before the size is read.
        ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(cairo_image_surface_get_width(png), c.width);
        EXPECT_EQ(cairo_image_surface_get_height(png), c.height);
        cairo_surface_destroy(png);
    }
}

} // namespace
} // namespace Talvorn::Engine::Testing
