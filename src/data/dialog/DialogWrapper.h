#pragma once

// The dialog service: every question and message of the app goes through one of these operations. Each
// operation fills a DataPattern and hands it to ShowDialogCore, which a presenter implements: the drawn
// dialog of the screen frame, or HeadlessDialogWrapper in tests and in the headless app.
//
// The service in use is reached through DialogWrapper::Current(); until a presenter is installed it is a
// process-wide HeadlessDialogWrapper, so that nothing asked for is lost without a trace.

#include "base/ServiceSlot.h"
#include "data/dialog/DataPattern.h"

#include <memory>
#include <string>

namespace Marrowgate::Dialog {

class DialogWrapper {
public:
    virtual ~DialogWrapper() = default;

    void ShowDiscardChanges(DialogAction ok);
    void ShowQuitApplication(DialogAction ok);
    void ShowDeleteEvent(DialogAction ok);
    void ShowDeleteShift(DialogAction ok);
    void ShowDeleteOffice(DialogAction ok);
    void ShowDeleteSetting(DialogAction ok);
    void ShowRestoreWithBackup(const std::string& backupDate, DialogAction ok, DialogAction cancel);
    void ShowRebootApp(DialogAction ok);
    void ShowRestoreFailed(DialogAction ok);
    void ShowActivateCloud();
    void ShowMakeBackupSuccess();
    void ShowMakeBackupFailed();
    void ShowDiskFull();
    void ShowNoTitle();
    void ShowOfficeNameEmpty();
    void ShowOfficeNameDuplicate();
    void ShowCantChangeSetting();
    void ShowNotSelectedDate();
    // A change or delete of a repeating event always applies to the chosen occurrence and the following
    // ones, so nothing is asked: `ok` runs at once and `ok2` never does.
    void ShowReccurentEventChange(DialogAction ok, DialogAction ok2);
    void ShowReccurentEventDelete(DialogAction ok, DialogAction ok2);

    // Creates, fills and shows one dialog. A button press runs that button's action (if any) and then
    // removes the dialog.
    virtual void ShowDialogCore(DataPattern pattern) = 0;

    // Never null.
    static std::shared_ptr<DialogWrapper> Current();
    // nullptr restores the process-wide headless service.
    static void SetCurrent(std::shared_ptr<DialogWrapper> service);

private:
    void ShowSimple(const char* titleKey);
};

// Installs a dialog service for the lifetime of the object and puts the previous one back afterwards.
class ScopedDialogWrapperOverride : public Talvorn::Base::ServiceSlot<DialogWrapper>::ScopedOverride {
public:
    explicit ScopedDialogWrapperOverride(std::shared_ptr<DialogWrapper> service);
};

} // namespace Marrowgate::Dialog
