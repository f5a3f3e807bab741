/*
 * Measures dialogs after layout, using real texts. The tests send a DataPattern to the wrapper,
 * let the screen settle, and then compare the rectangles of card, labels, message area and
 * buttons; before settling, the sizes are not final. They cover texts that have to wrap, a message
 * that has to scroll and one that needs a single line. With a folder in TALVORN_DIALOG_SHOTS, the
 * first two tests also save pictures.
 */
#include "engine/render/TextLabel.h"
#include "frame/DialogTestSupport.h"
#include "frame/dialog/ButtonPanel.h"
#include "frame/dialog/Dialog.h"
#include "frame/dialog/DialogMessageArea.h"
#include "ui/Theme.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <pango/pango.h>
#include <string>

namespace Marrowgate::Dialog {
namespace {

using Testing::DialogScreen;
namespace Engine = Talvorn::Engine;

// An edge may stick out by half a unit, so rounding in the layout does not fail a test. Rectangles
// that share an edge count as inside.
bool Inside(const Engine::ScreenRect& inner, const Engine::ScreenRect& outer) {
    constexpr float slack = 0.5f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.Right() <= outer.Right() + slack && inner.Bottom() <= outer.Bottom() + slack;
}

// The whole text is drawn: no line is cut off at the side or the bottom, and the label lies on the card.
void ExpectWholeText(Engine::TextLabel& label, const Engine::ScreenRect& card) {
    // Many labels go through these checks, so a failure names the label and its text.
    SCOPED_TRACE(label.Name() + ": " + label.Text());
    const Engine::ScreenRect& rect = label.Layout().screenRect;
    // This is the size the text needs, not the size the label was given. Text larger than its
    // label would be cut off.
    const auto extents = label.MeasureExtents();
    EXPECT_LE(extents.logicalWidth, rect.width + 0.5f);
    EXPECT_LE(extents.logicalHeight, rect.height + 0.5f);
    EXPECT_TRUE(Inside(rect, card));
}

TEST(DialogLayout, LongThaiAndJapaneseTextsWrapInsideTheCard) {
    // Neither language puts spaces between words, so wrapping cannot rely on spaces alone to find
    // a place to break.
    for (const char* language : {"th", "ja"}) {
        for (int buttons : {2, 3}) {
            SCOPED_TRACE(testing::Message() << language << ", " << buttons << " buttons");
            DialogScreen screen(language);
            const auto text = [&](const char* key) { return screen.texts->GetLocalizedString(key); };
            DataPattern pattern;
            pattern.buttonNum = buttons;
            // Several texts are joined to make the title and message long enough to need wrapping.
            pattern.title = text("RESTORE_WITH_BACKUP") + " " + text("DELETE_OFFICE");
            pattern.message =
                text("PLEASE_ACTIVATE") + " " + text("DELETE_OFFICE_QUESTION") + " " + text("PLEASE_REBOOT");
            pattern.okTitle = text("PLEASE_REBOOT");
            pattern.cancelTitle = text("START_MUST_BE_AFTER_END");
            pattern.ok2Title = text("QUIT_APP");
            screen.wrapper->ShowDialogCore(pattern);
            screen.Settle();

            Dialog* dialog = screen.wrapper->LastDialog();
            ASSERT_NE(dialog, nullptr);
            const Engine::ScreenRect card = dialog->Card()->Layout().screenRect;
            EXPECT_TRUE(Inside(card, {0, 0, screen.host.CanvasSize().x, screen.host.CanvasSize().y}));
            ExpectWholeText(*dialog->TitleLabel(), card);
            ExpectWholeText(*dialog->MessageLabel(), card);
            // At least three lines are required; otherwise the checks above would pass without the
            // message having wrapped much at all.
            EXPECT_GT(pango_layout_get_line_count(dialog->MessageLabel()->PreparedLayout()), 2);
            ButtonPanel* panel = dialog->ActivePanel();
            // With two buttons the neutral one is null and is skipped.
            for (DialogButton* button :
                 {panel->PositiveButton(), panel->NegativeButton(), panel->NeutralButton()}) {
                if (button == nullptr) {
                    continue;
                }
                // The label is held to its button here, not to the card, and the button is then
                // held to the card.
                ExpectWholeText(*button->Label(), button->Layout().screenRect);
                EXPECT_TRUE(Inside(button->Layout().screenRect, card));
                // A button may grow with its text but must not fall below the minimum height.
                EXPECT_GE(button->Layout().screenRect.height,
                          Talvorn::Ui::Theme::DialogButtonMinHeight - 0.5f);
            }
            // The message is under the title, and the buttons under the message.
            EXPECT_LE(dialog->TitleLabel()->Layout().screenRect.Bottom(),
                      dialog->MessageLabel()->Layout().screenRect.y);
            EXPECT_LE(dialog->MessageLabel()->Layout().screenRect.Bottom(),
                      panel->PositiveButton()->Layout().screenRect.y);
            // TALVORN_DIALOG_SHOTS=<folder> keeps a picture of each case to look at.
            if (const char* folder = std::getenv("TALVORN_DIALOG_SHOTS")) {
                // Language and button count are part of the name, as in dialog-th-2.png, so the
                // four cases do not overwrite each other.
                screen.host.Shot(std::string(folder) + "/dialog-" + language + "-" + std::to_string(buttons) +
                                 ".png");
            }
        }
    }
}

TEST(DialogLayout, AMessageTooLongForTheScreenScrollsInsideTheCard) {
    DialogScreen screen;
    std::string message;
    // Forty copies make the message taller than the canvas, so the card cannot simply grow to hold
    // it.
    for (int i = 0; i < 40; ++i) {
        message += screen.texts->GetLocalizedString("PLEASE_ACTIVATE") + " ";
    }
    DataPattern pattern;
    pattern.buttonNum = 2;
    pattern.title = "Title";
    pattern.message = message;
    screen.wrapper->ShowDialogCore(pattern);
    screen.Settle();
    Dialog* dialog = screen.wrapper->LastDialog();
    const Engine::ScreenRect card = dialog->Card()->Layout().screenRect;
    EXPECT_TRUE(Inside(card, {0, 0, screen.host.CanvasSize().x, screen.host.CanvasSize().y}));
    DialogMessageArea* area = dialog->MessageArea();
    ASSERT_TRUE(area->CanScroll());
    // The area is the window and the label is the content behind it, so the label has to be the
    // taller of the two.
    EXPECT_LT(area->Layout().rect.size.y, dialog->MessageLabel()->Layout().rect.size.y);
    // The button must still be a target for taps, which shows that the long message has not pushed
    // it out of reach.
    EXPECT_TRUE(screen.Query().Targets(screen.Query().WithName("PositiveButton")).size() == 1u);

    // The mouse wheel over the message, and the keys through the dialog.
    const auto& rect = area->Layout().screenRect;
    // The wheel acts at a point, so it is aimed at the middle of the message area; the keys below
    // need no position.
    screen.host.Input().Scroll({rect.x + rect.width / 2, rect.y + rect.height / 2}, {0, 3});
    screen.Settle();
    const float wheeled = area->Offset().y;
    EXPECT_GT(wheeled, 0.0f);
    screen.host.Key("PageDown");
    screen.Settle();
    EXPECT_GT(area->Offset().y, wheeled);
    screen.host.Key("Up");
    screen.Settle();
    // The limit is one area height beyond where the wheel stopped, so PageDown followed by one Up
    // has to end within a page.
    EXPECT_LT(area->Offset().y, wheeled + rect.height);
    EXPECT_EQ(screen.OpenDialogs().size(), 1u) << "scrolling answers nothing";
    if (const char* folder = std::getenv("TALVORN_DIALOG_SHOTS")) {
        screen.host.Shot(std::string(folder) + "/dialog-long.png");
    }
}

TEST(DialogLayout, AShortMessageTakesJustItsLines) {
    DialogScreen screen;
    // The button count is left at its default, as it does not matter here.
    DataPattern pattern;
    pattern.title = "Title";
    pattern.message = "One line.";
    screen.wrapper->ShowDialogCore(pattern);
    screen.Settle();
    Dialog* dialog = screen.wrapper->LastDialog();
    EXPECT_FALSE(dialog->MessageArea()->CanScroll());
    // The area shrinks to the height of its label, so a short message leaves no empty space in the
    // card.
    EXPECT_NEAR(dialog->MessageArea()->Layout().rect.size.y, dialog->MessageLabel()->Layout().rect.size.y,
                0.5f);
    EXPECT_LT(dialog->Card()->Layout().rect.size.y, 500.0f);
}

} // namespace
} // namespace Marrowgate::Dialog
