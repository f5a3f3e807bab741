// The dialog operations: what each one asks, which buttons it offers, and what pressing them does.

#include "DataTestSupport.h"
#include "data/dialog/HeadlessDialogWrapper.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace Marrowgate::Dialog {
namespace {

// One row per operation. The function hides the different signatures behind one call, so a single
// loop can drive them all.
struct Expected {
    const char* what;
    std::function<void(DialogWrapper&, DialogAction)> show; // the action goes to the positive button
    int buttons;
    const char* titleKey;
    const char* message;
    const char* positive;
    bool destructive;
    // Rows that leave this out get true. Operations that take no action set it to false, and the
    // loop then expects the press to close the dialog and run nothing.
    bool acts = true; // the positive button runs the given action
};

TEST(DialogWrapper, EachOperationAsksItsQuestion) {
    // Texts in angle brackets are keys echoed by the text source. "OK" and "Restore failed" have
    // none, so they do not come from a key. Questions have two buttons and notices one; only the
    // deletions and the restore question are destructive.
    const Expected cases[] = {
        {"discard", [](DialogWrapper& d, DialogAction a) { d.ShowDiscardChanges(a); }, 2, "DISCARD_CHANGE",
         "", "OK", false},
        {"quit", [](DialogWrapper& d, DialogAction a) { d.ShowQuitApplication(a); }, 2, "Q_QUIT_APP", "",
         "OK", false},
        {"delete event", [](DialogWrapper& d, DialogAction a) { d.ShowDeleteEvent(a); }, 2, "DELETE_EVENT",
         "", "<DELETE>", true},
        {"delete shift", [](DialogWrapper& d, DialogAction a) { d.ShowDeleteShift(a); }, 2,
         "DELETE_SHIFT_QUESTION", "", "<DELETE>", true},
        {"delete office", [](DialogWrapper& d, DialogAction a) { d.ShowDeleteOffice(a); }, 2, "DELETE_OFFICE",
         "<DELETE_OFFICE_QUESTION>", "<DELETE>", true},
        {"delete setting", [](DialogWrapper& d, DialogAction a) { d.ShowDeleteSetting(a); }, 2,
         "DELETE_SETTING_QUESTION", "", "<DELETE>", true},
        {"restore question",
         [](DialogWrapper& d, DialogAction a) { d.ShowRestoreWithBackup("2024/3/5 09:07", a, nullptr); }, 2,
         "RESTORE_WITH_BACKUP", "Restore the backup of 2024/3/5 09:07?", "OK", true},
        {"reboot", [](DialogWrapper& d, DialogAction a) { d.ShowRebootApp(a); }, 1, "RESTORE_WITH_BACKUP",
         "<PLEASE_REBOOT>", "<QUIT_APP>", false},
        {"restore failed", [](DialogWrapper& d, DialogAction a) { d.ShowRestoreFailed(a); }, 1,
         "RESTORE_WITH_BACKUP", "Restore failed", "OK", false},
        {"activate cloud", [](DialogWrapper& d, DialogAction) { d.ShowActivateCloud(); }, 1,
         "RESTORE_WITH_BACKUP", "Please turn on GoogleDrive.", "OK", false, false},
        {"backup done", [](DialogWrapper& d, DialogAction) { d.ShowMakeBackupSuccess(); }, 1,
         "MAKE_BACKUP_SUCCESS", "", "OK", false, false},
        {"backup failed", [](DialogWrapper& d, DialogAction) { d.ShowMakeBackupFailed(); }, 1,
         "MAKE_BACKUP_FAILED", "", "OK", false, false},
        {"disk full", [](DialogWrapper& d, DialogAction) { d.ShowDiskFull(); }, 1, "DISK_FULL", "", "OK",
         false, false},
        {"no title", [](DialogWrapper& d, DialogAction) { d.ShowNoTitle(); }, 1, "TITLE_EMPTY", "", "OK",
         false, false},
        {"office empty", [](DialogWrapper& d, DialogAction) { d.ShowOfficeNameEmpty(); }, 1,
         "OFFICE_NAME_EMPTY", "", "OK", false, false},
        {"office duplicate", [](DialogWrapper& d, DialogAction) { d.ShowOfficeNameDuplicate(); }, 1,
         "OFFICE_NAME_DUPLICATE", "", "OK", false, false},
        {"cant change", [](DialogWrapper& d, DialogAction) { d.ShowCantChangeSetting(); }, 1,
         "CANT_CHANGE_SETTING", "<START_MUST_BE_AFTER_END>", "OK", false, false},
        {"no date", [](DialogWrapper& d, DialogAction) { d.ShowNotSelectedDate(); }, 1,
         "NOT_SELECTED_INPUT_SHIFT", "<SELECT_DATE_INPUT_SHIFT>", "OK", false, false},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.what);
        // A new service for each row, so the list holds that row's dialog alone and index 0 is the
        // right one.
        DataTest::ScopedDialogs scope;
        int pressed = 0;
        c.show(*scope.dialogs, [&] { ++pressed; });
        ASSERT_EQ(scope.dialogs->Dialogs().size(), 1u);
        const ShownDialog& dialog = scope.dialogs->Dialogs()[0];
        EXPECT_EQ(dialog.buttonNum, c.buttons);
        EXPECT_EQ(dialog.titleKey, c.titleKey);
        // The key must have gone through the text source: "DISCARD_CHANGE" has to appear as
        // "<DISCARD_CHANGE>".
        EXPECT_EQ(dialog.title, std::string("<") + c.titleKey + ">");
        EXPECT_EQ(dialog.message, c.message);
        ASSERT_TRUE(dialog.positive);
        EXPECT_EQ(dialog.positive->title, c.positive);
        EXPECT_EQ(dialog.positive->destructive, c.destructive);
        // The cancel button exists exactly when there are two buttons, so a notice must not offer
        // one.
        EXPECT_EQ(dialog.negative.has_value(), c.buttons == 2);
        if (dialog.negative) {
            EXPECT_EQ(dialog.negative->title, "<CANCEL>");
        }
        EXPECT_FALSE(dialog.neutral);

        EXPECT_TRUE(scope.dialogs->PressTop(eDialogButton::Positive));
        // The press itself succeeds in each row; the counter tells whether the given action ran,
        // and that it ran just once.
        EXPECT_EQ(pressed, c.acts ? 1 : 0);
        EXPECT_EQ(scope.dialogs->OpenCount(), 0u);
        EXPECT_FALSE(scope.dialogs->PressTop(eDialogButton::Positive)) << "a closed dialog has no buttons";
    }
}

TEST(DialogWrapper, NegativeButtonRunsCancelOrOnlyCloses) {
    DataTest::ScopedDialogs scope;
    int ok = 0;
    int cancel = 0;
    // The order matters: the restore question, which has a cancel action, lies below the delete
    // question, which has none.
    scope.dialogs->ShowRestoreWithBackup(
        "d", [&] { ++ok; }, [&] { ++cancel; });
    scope.dialogs->ShowDeleteEvent([&] { ++ok; }); // no cancel action
    ASSERT_EQ(scope.dialogs->OpenCount(), 2u);

    // The newest dialog is on top; its negative button has nothing to run.
    EXPECT_TRUE(scope.dialogs->PressTop(eDialogButton::Negative));
    EXPECT_EQ(ok + cancel, 0);
    EXPECT_EQ(scope.dialogs->OpenCount(), 1u);
    // With the newer dialog closed, the older one is on top again and takes the next press.
    EXPECT_EQ(scope.dialogs->TopOpen()->titleKey, "RESTORE_WITH_BACKUP");

    EXPECT_TRUE(scope.dialogs->PressTop(eDialogButton::Negative));
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(ok, 0);
    // A one-button dialog has no negative or neutral button.
    scope.dialogs->ShowDiskFull();
    // Pressing a button the dialog does not have returns false and leaves it open. The other two
    // are closed by now, so the count of 1 is this dialog.
    EXPECT_FALSE(scope.dialogs->PressTop(eDialogButton::Negative));
    EXPECT_FALSE(scope.dialogs->PressTop(eDialogButton::Neutral));
    EXPECT_EQ(scope.dialogs->OpenCount(), 1u);
}

TEST(DialogWrapper, CorePatternRules) {
    DataTest::ScopedDialogs scope;
    DataPattern five;
    // The table above only reaches counts of 1 and 2. The core call is used directly here to try a
    // count that is out of range and, further down, the three-button form.
    five.buttonNum = 5;
    five.okDesctructive = true;
    five.message = "m";
    scope.dialogs->ShowDialogCore(five);
    // This reference is read before the next dialog is added to the same list, since adding one
    // could move the entries.
    const ShownDialog& shown = scope.dialogs->Dialogs().back();
    EXPECT_EQ(shown.buttonNum, 1) << "an out-of-range count becomes one button";
    // The pattern sets no title, and the replacement is a fixed text without angle brackets, so it
    // is not looked up as a key.
    EXPECT_EQ(shown.title, "no title");
    EXPECT_FALSE(shown.positive->destructive) << "the single panel ignores the destructive flag";
    EXPECT_FALSE(shown.negative);

    int neutral = 0;
    DataPattern three;
    three.buttonNum = 3;
    // Only the neutral action is set. The neutral and cancel titles checked below are therefore
    // the defaults of a three-button dialog.
    three.ok2Action = [&] { ++neutral; };
    scope.dialogs->ShowDialogCore(three);
    const ShownDialog& triple = scope.dialogs->Dialogs().back();
    ASSERT_TRUE(triple.neutral && triple.negative);
    EXPECT_EQ(triple.neutral->title, "OK2");
    EXPECT_EQ(triple.negative->title, "<CANCEL>");
    EXPECT_TRUE(scope.dialogs->PressTop(eDialogButton::Neutral));
    EXPECT_EQ(neutral, 1);
}

TEST(DialogWrapper, RecurringEventQuestionsRunTheFirstActionOnly) {
    DataTest::ScopedDialogs scope;
    int first = 0;
    int second = 0;
    // The action runs during the call itself, with no dialog and no press. Each of the two calls
    // adds one to the first counter, which gives 2.
    scope.dialogs->ShowReccurentEventChange([&] { ++first; }, [&] { ++second; });
    scope.dialogs->ShowReccurentEventDelete([&] { ++first; }, [&] { ++second; });
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
    // The list also keeps closed dialogs, so an empty one means that none was opened at all.
    EXPECT_TRUE(scope.dialogs->Dialogs().empty());
}

TEST(DialogWrapper, AnActionMayOpenTheNextDialog) {
    DataTest::ScopedDialogs scope;
    auto& dialogs = *scope.dialogs;
    // The action opens the reboot dialog while the press on the first one is still being handled.
    dialogs.ShowRestoreWithBackup(
        "d", [&] { dialogs.ShowRebootApp(nullptr); }, nullptr);
    EXPECT_TRUE(dialogs.PressTop(eDialogButton::Positive));
    ASSERT_EQ(dialogs.Dialogs().size(), 2u);
    // The press must close the dialog it was made on. Closing whatever is on top after the action
    // has run would hit the new dialog instead and leave the old question open.
    EXPECT_FALSE(dialogs.Dialogs()[0].open);
    EXPECT_TRUE(dialogs.Dialogs()[1].open);
    EXPECT_EQ(dialogs.TopOpen()->message, "<PLEASE_REBOOT>");
}

} // namespace
} // namespace Marrowgate::Dialog
