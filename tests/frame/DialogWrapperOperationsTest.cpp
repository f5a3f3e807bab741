/*
 * Opens the app's prepared dialogs through DialogWrapper::Current() on a headless screen and
 * checks what is shown and what a tap on the positive button sets off. Most expected texts are
 * looked up in the language table that DialogScreen loads, so the rows name keys instead of
 * wording. The first test walks a table of operations on a single screen, and each round has to
 * close its dialog before the next one opens. The second test covers the two recurring event
 * questions, which open no dialog and run an action by themselves.
 */
#include "data/dialog/DialogWrapper.h"
#include "frame/DialogTestSupport.h"
#include "frame/dialog/ButtonPanel.h"
#include "frame/dialog/Dialog.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace Marrowgate::Dialog {
namespace {

using Testing::DialogScreen;

// The search goes on behind the inserted argument, so an argument that itself holds "{0}" is not
// expanded again and the loop ends. With "Restore {0}?" and "2026/12/24" the match is at 8, three
// characters are replaced, and the search resumes at 18, on the question mark.
std::string WithFirst(std::string text, const std::string& argument) {
    for (std::size_t at = text.find("{0}"); at != std::string::npos;
         at = text.find("{0}", at + argument.size())) {
        text.replace(at, 3, argument);
    }
    return text;
}

TEST(DialogWrapperOperations, EachOperationShowsTheTextsOfItsKeysAndItsPositiveButtonAnswers) {
    DialogScreen screen;
    // A key that the table lacks comes back as "null", which the title check in the loop below
    // looks for.
    const auto text = [&](const char* key) { return screen.texts->GetLocalizedString(key); };
    int answered = 0;
    const DialogAction ok = [&] { ++answered; };
    struct Operation {
        const char* name;
        std::function<void(DialogWrapper&)> show;
        std::string title;
        std::string message; // empty: none
        std::string positive;
        bool negative;    // two buttons: the second is "CANCEL"
        bool answersToOk; // the positive button runs the given action
    };
    // Written out instead of looked up, as is "Restore failed" below, so an edit of the language
    // table does not move these expectations.
    const std::string ok_ = "OK";
    // The lambdas hold ok by reference, and ok holds the counter, so the rows are valid only
    // inside this test. Rows with answersToOk false hand over no action: their positive button
    // just closes the dialog.
    const Operation operations[] = {
        {"ShowDiscardChanges", [&](DialogWrapper& d) { d.ShowDiscardChanges(ok); }, text("DISCARD_CHANGE"),
         "", ok_, true, true},
        {"ShowQuitApplication", [&](DialogWrapper& d) { d.ShowQuitApplication(ok); }, text("Q_QUIT_APP"), "",
         ok_, true, true},
        {"ShowDeleteEvent", [&](DialogWrapper& d) { d.ShowDeleteEvent(ok); }, text("DELETE_EVENT"), "",
         text("DELETE"), true, true},
        {"ShowDeleteShift", [&](DialogWrapper& d) { d.ShowDeleteShift(ok); }, text("DELETE_SHIFT_QUESTION"),
         "", text("DELETE"), true, true},
        {"ShowDeleteOffice", [&](DialogWrapper& d) { d.ShowDeleteOffice(ok); }, text("DELETE_OFFICE"),
         text("DELETE_OFFICE_QUESTION"), text("DELETE"), true, true},
        {"ShowDeleteSetting", [&](DialogWrapper& d) { d.ShowDeleteSetting(ok); },
         text("DELETE_SETTING_QUESTION"), "", text("DELETE"), true, true},
        {"ShowRestoreWithBackup", [&](DialogWrapper& d) { d.ShowRestoreWithBackup("2026/12/24", ok, {}); },
         text("RESTORE_WITH_BACKUP"), WithFirst(text("Q_RESTORE_WITH_BACKUP"), "2026/12/24"), ok_, true,
         true},
        {"ShowRebootApp", [&](DialogWrapper& d) { d.ShowRebootApp(ok); }, text("RESTORE_WITH_BACKUP"),
         text("PLEASE_REBOOT"), text("QUIT_APP"), false, true},
        {"ShowRestoreFailed", [&](DialogWrapper& d) { d.ShowRestoreFailed(ok); }, text("RESTORE_WITH_BACKUP"),
         "Restore failed", ok_, false, true},
        {"ShowActivateCloud", [&](DialogWrapper& d) { d.ShowActivateCloud(); }, text("RESTORE_WITH_BACKUP"),
         WithFirst(text("PLEASE_ACTIVATE"), "GoogleDrive"), ok_, false, false},
        {"ShowMakeBackupSuccess", [&](DialogWrapper& d) { d.ShowMakeBackupSuccess(); },
         text("MAKE_BACKUP_SUCCESS"), "", ok_, false, false},
        {"ShowMakeBackupFailed", [&](DialogWrapper& d) { d.ShowMakeBackupFailed(); },
         text("MAKE_BACKUP_FAILED"), "", ok_, false, false},
        {"ShowDiskFull", [&](DialogWrapper& d) { d.ShowDiskFull(); }, text("DISK_FULL"), "", ok_, false,
         false},
        {"ShowNoTitle", [&](DialogWrapper& d) { d.ShowNoTitle(); }, text("TITLE_EMPTY"), "", ok_, false,
         false},
        {"ShowOfficeNameEmpty", [&](DialogWrapper& d) { d.ShowOfficeNameEmpty(); }, text("OFFICE_NAME_EMPTY"),
         "", ok_, false, false},
        {"ShowOfficeNameDuplicate", [&](DialogWrapper& d) { d.ShowOfficeNameDuplicate(); },
         text("OFFICE_NAME_DUPLICATE"), "", ok_, false, false},
        {"ShowCantChangeSetting", [&](DialogWrapper& d) { d.ShowCantChangeSetting(); },
         text("CANT_CHANGE_SETTING"), text("START_MUST_BE_AFTER_END"), ok_, false, false},
        {"ShowNotSelectedDate", [&](DialogWrapper& d) { d.ShowNotSelectedDate(); },
         text("NOT_SELECTED_INPUT_SHIFT"), text("SELECT_DATE_INPUT_SHIFT"), ok_, false, false},
    };
    for (const Operation& operation : operations) {
        SCOPED_TRACE(operation.name);
        ASSERT_NE(operation.title, "null");
        // The rows share one counter, so it is reset before each dialog opens.
        answered = 0;
        operation.show(*DialogWrapper::Current());
        screen.Settle();
        Dialog* dialog = screen.wrapper->LastDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->ButtonNum(), operation.negative ? 2 : 1);
        EXPECT_TRUE(screen.ShowsText(operation.title));
        if (operation.message.empty()) {
            // A blank text on a visible label would not do: the label itself has to be inactive.
            EXPECT_FALSE(dialog->MessageLabel()->ActiveInHierarchy());
        } else {
            EXPECT_TRUE(screen.ShowsText(operation.message));
        }
        ASSERT_EQ(dialog->ActivePanel()->PositiveButton()->Text(), operation.positive);
        if (operation.negative) {
            EXPECT_EQ(dialog->ActivePanel()->NegativeButton()->Text(), text("CANCEL"));
            EXPECT_TRUE(screen.ShowsText(text("CANCEL")));
        }
        // TapName fails unless exactly one interactable node matches, so this also shows that no
        // second dialog offers its button.
        ASSERT_TRUE(screen.TapName("PositiveButton"));
        screen.host.Frames(1);
        // The exact count also catches an action that runs twice for one tap.
        EXPECT_EQ(answered, operation.answersToOk ? 1 : 0);
        EXPECT_TRUE(screen.OpenDialogs().empty());
    }
}

// Both questions run on the same screen, so LastDialog() being null in the second round also
// covers the first.
TEST(DialogWrapperOperations, TheRecurringEventQuestionsShowNothingAndRunOnlyTheFirstAction) {
    DialogScreen screen;
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which == 0 ? "ShowReccurentEventChange" : "ShowReccurentEventDelete");
        int first = 0;
        int second = 0;
        const DialogAction a = [&] { ++first; };
        const DialogAction b = [&] { ++second; };
        if (which == 0) {
            DialogWrapper::Current()->ShowReccurentEventChange(a, b);
        } else {
            DialogWrapper::Current()->ShowReccurentEventDelete(a, b);
        }
        // Checked before a frame has run: the first action has to be called inside the Show call
        // itself.
        EXPECT_EQ(first, 1) << "at once";
        screen.Settle();
        EXPECT_EQ(second, 0);
        EXPECT_TRUE(screen.OpenDialogs().empty());
        EXPECT_EQ(screen.wrapper->LastDialog(), nullptr);
    }
}

} // namespace
} // namespace Marrowgate::Dialog
