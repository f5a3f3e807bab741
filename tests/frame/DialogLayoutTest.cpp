#include "engine/render/TextLabel.h"
#include "frame/DialogTestSupport.h"
#include "frame/dialog/ButtonPanel.h"
#include "frame/dialog/Dialog.h"
#include "ui/Theme.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <pango/pango.h>
#include <string>

namespace Marrowgate::Dialog {
namespace {

using Testing::DialogScreen;
namespace Engine = Talvorn::Engine;

bool Inside(const Engine::ScreenRect& inner, const Engine::ScreenRect& outer) {
    constexpr float slack = 0.5f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.Right() <= outer.Right() + slack && inner.Bottom() <= outer.Bottom() + slack;
}

// The whole text is drawn: no line is cut off at the side or the bottom, and the label lies on the card.
void ExpectWholeText(Engine::TextLabel& label, const Engine::ScreenRect& card) {
    SCOPED_TRACE(label.Name() + ": " + label.Text());
    const Engine::ScreenRect& rect = label.Layout().screenRect;
    const auto extents = label.MeasureExtents();
    EXPECT_LE(extents.logicalWidth, rect.width + 0.5f);
    EXPECT_LE(extents.logicalHeight, rect.height + 0.5f);
    EXPECT_TRUE(Inside(rect, card));
}

TEST(DialogLayout, LongThaiAndJapaneseTextsWrapInsideTheCard) {
    for (const char* language : {"th", "ja"}) {
        for (int buttons : {2, 3}) {
            SCOPED_TRACE(testing::Message() << language << ", " << buttons << " buttons");
            DialogScreen screen(language);
            const auto text = [&](const char* key) { return screen.texts->GetLocalizedString(key); };
            DataPattern pattern;
            pattern.buttonNum = buttons;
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
            EXPECT_GT(pango_layout_get_line_count(dialog->MessageLabel()->PreparedLayout()), 2);
            ButtonPanel* panel = dialog->ActivePanel();
            for (DialogButton* button :
                 {panel->PositiveButton(), panel->NegativeButton(), panel->NeutralButton()}) {
                if (button == nullptr) {
                    continue;
                }
                ExpectWholeText(*button->Label(), button->Layout().screenRect);
                EXPECT_TRUE(Inside(button->Layout().screenRect, card));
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
                screen.host.Shot(std::string(folder) + "/dialog-" + language + "-" + std::to_string(buttons) +
                                 ".png");
            }
        }
    }
}

} // namespace
} // namespace Marrowgate::Dialog
