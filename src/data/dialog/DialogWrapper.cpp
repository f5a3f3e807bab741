/*
 * Turns each named dialog request into a DataPattern and hands it to ShowDialogCore, which does
 * the presenting. Pattern() sets the button count and the localized title; the operations then add
 * a message, button titles and actions where they need them, and leave the other fields at their
 * defaults. The two recurring-event operations skip this path and run the ok action directly.
 * Current(), SetCurrent() and the scoped override share one service slot, so a replacement affects
 * all later calls of Current().
 */
#include "data/dialog/DialogWrapper.h"

#include "data/dialog/HeadlessDialogWrapper.h"
#include "platform/TextSource.h"

#include <string_view>
#include <utility>

namespace Marrowgate::Dialog {

namespace {

using Talvorn::Platform::TextSource::GetLocalizedString;

// "{0}" placeholders of the text tables.
std::string FormatFirst(std::string text, std::string_view argument) {
    constexpr std::string_view placeholder = "{0}";
    // The search resumes behind the inserted text, so an argument that itself contains "{0}" is
    // not expanded again and the loop ends. "{0} - {0}" with "A" becomes "A - A".
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + argument.size())) {
        text.replace(at, placeholder.size(), argument);
    }
    return text;
}

DataPattern Pattern(int buttons, const char* titleKey) {
    DataPattern pattern;
    pattern.buttonNum = buttons;
    // The key is kept beside the looked-up title, so a dialog can be recognised whatever the
    // language.
    pattern.titleKey = titleKey;
    pattern.title = GetLocalizedString(titleKey);
    return pattern;
}

Talvorn::Base::ServiceSlot<DialogWrapper>& CurrentService() {
    // A function-local static is built on first use, so the slot is ready even when another static
    // initializer asks for it. The lambda supplies the headless presenter as the default service.
    static Talvorn::Base::ServiceSlot<DialogWrapper> slot(
        [] { return std::make_shared<HeadlessDialogWrapper>(); });
    return slot;
}

} // namespace

void DialogWrapper::ShowDiscardChanges(DialogAction ok) {
    DataPattern pattern = Pattern(2, "DISCARD_CHANGE");
    // No cancel action is set, so the caller is not told through this call when the user cancels.
    pattern.okAction = std::move(ok);
    ShowDialogCore(std::move(pattern));
}

void DialogWrapper::ShowQuitApplication(DialogAction ok) {
    DataPattern pattern = Pattern(2, "Q_QUIT_APP");
    pattern.okAction = std::move(ok);
    ShowDialogCore(std::move(pattern));
}

void DialogWrapper::ShowDeleteEvent(DialogAction ok) {
    DataPattern pattern = Pattern(2, "DELETE_EVENT");
    pattern.okTitle = GetLocalizedString("DELETE");
    // Marks the ok button as destructive for the presenter; the flag is false unless an operation
    // sets it.
    pattern.okDesctructive = true;
    pattern.okAction = std::move(ok);
    ShowDialogCore(std::move(pattern));
}

void DialogWrapper::ShowDeleteShift(DialogAction ok) {
    // The question itself is the title here, so the message stays empty.
    DataPattern pattern = Pattern(2, "DELETE_SHIFT_QUESTION");
    pattern.okTitle = GetLocalizedString("DELETE");
    pattern.okDesctructive = true;
    pattern.okAction = std::move(ok);
    ShowDialogCore(std::move(pattern));
}

void DialogWrapper::ShowDeleteOffice(DialogAction ok) {
    DataPattern pattern = Pattern(2, "DELETE_OFFICE");
    // Unlike the other delete dialogs, this one has a message under its title.
    pattern.message = GetLocalizedString("DELETE_OFFICE_QUESTION");
    pattern.okTitle = GetLocalizedString("DELETE");
    pattern.okDesctructive = true;
    pattern.okAction = std::move(ok);
    ShowDialogCore(std::move(pattern));
}

void DialogWrapper::ShowDeleteSetting(DialogAction ok) {
    DataPattern pattern = Pattern(2, "DELETE_SETTING_QUESTION");
    pattern.okTitle = GetLocalizedString("DELETE");
    pattern.okDesctructive = true;
    pattern.okAction = std::move(ok);
    ShowDialogCore(std::move(pattern));
}

void DialogWrapper::ShowRestoreWithBackup(const std::string& backupDate, DialogAction ok,
                                          DialogAction cancel) {
    DataPattern pattern = Pattern(2, "RESTORE_WITH_BACKUP");
    pattern.message = FormatFirst(GetLocalizedString("Q_RESTORE_WITH_BACKUP"), backupDate);
    pattern.okDesctructive = true;
    pattern.okAction = std::move(ok);
    // The one two-button dialog here that passes on a cancel action, so the caller can react when
    // the restore is declined.
    pattern.cancelAction = std::move(cancel);
    ShowDialogCore(std::move(pattern));
}

void DialogWrapper::ShowRebootApp(DialogAction ok) {
    // A single button, so no choice to decline is offered; the title key is the same as in the
    // restore question, and the message tells the two apart.
    DataPattern pattern = Pattern(1, "RESTORE_WITH_BACKUP");
    pattern.message = GetLocalizedString("PLEASE_REBOOT");
    pattern.okTitle = GetLocalizedString("QUIT_APP");
    pattern.okAction = std::move(ok);
    ShowDialogCore(std::move(pattern));
}

void DialogWrapper::ShowRestoreFailed(DialogAction ok) {
    DataPattern pattern = Pattern(1, "RESTORE_WITH_BACKUP");
    pattern.message = "Restore failed";
    pattern.okAction = std::move(ok);
    ShowDialogCore(std::move(pattern));
}

void DialogWrapper::ShowActivateCloud() {
    DataPattern pattern = Pattern(1, "RESTORE_WITH_BACKUP");
    // The service name fills the text's "{0}". No ok action is set, so the dialog only informs.
    pattern.message = FormatFirst(GetLocalizedString("PLEASE_ACTIVATE"), "GoogleDrive");
    ShowDialogCore(std::move(pattern));
}

void DialogWrapper::ShowSimple(const char* titleKey) {
    // For notices that need only a title: one button with the default "OK", no message and no
    // action.
    ShowDialogCore(Pattern(1, titleKey));
}

void DialogWrapper::ShowMakeBackupSuccess() {
    ShowSimple("MAKE_BACKUP_SUCCESS");
}
void DialogWrapper::ShowMakeBackupFailed() {
    ShowSimple("MAKE_BACKUP_FAILED");
}
void DialogWrapper::ShowDiskFull() {
    ShowSimple("DISK_FULL");
}
void DialogWrapper::ShowNoTitle() {
    ShowSimple("TITLE_EMPTY");
}
void DialogWrapper::ShowOfficeNameEmpty() {
    ShowSimple("OFFICE_NAME_EMPTY");
}
void DialogWrapper::ShowOfficeNameDuplicate() {
    ShowSimple("OFFICE_NAME_DUPLICATE");
}

void DialogWrapper::ShowCantChangeSetting() {
    DataPattern pattern = Pattern(1, "CANT_CHANGE_SETTING");
    // The title says what was refused, and the message gives the reason.
    pattern.message = GetLocalizedString("START_MUST_BE_AFTER_END");
    ShowDialogCore(std::move(pattern));
}

void DialogWrapper::ShowNotSelectedDate() {
    DataPattern pattern = Pattern(1, "NOT_SELECTED_INPUT_SHIFT");
    pattern.message = GetLocalizedString("SELECT_DATE_INPUT_SHIFT");
    ShowDialogCore(std::move(pattern));
}

// Shows no dialog: ok runs at once, before this returns, and the cancel action is never called.
// The test matters because calling an empty std::function throws std::bad_function_call.
void DialogWrapper::ShowReccurentEventChange(DialogAction ok, DialogAction) {
    if (ok) {
        ok();
    }
}

// Behaves like ShowReccurentEventChange, so a caller must be ready for the deletion to happen
// during the call.
void DialogWrapper::ShowReccurentEventDelete(DialogAction ok, DialogAction) {
    if (ok) {
        ok();
    }
}

std::shared_ptr<DialogWrapper> DialogWrapper::Current() {
    return CurrentService().Current();
}

void DialogWrapper::SetCurrent(std::shared_ptr<DialogWrapper> service) {
    CurrentService().SetCurrent(std::move(service));
}

// Works on the same slot that Current() reads, so code that fetches the service through Current()
// meets the override without being handed it.
ScopedDialogWrapperOverride::ScopedDialogWrapperOverride(std::shared_ptr<DialogWrapper> service)
    : ScopedOverride(CurrentService(), std::move(service)) {}

} // namespace Marrowgate::Dialog
