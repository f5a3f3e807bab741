/*
 * Builds the gallery page that opens the app's dialogs, one button per entry of a demo table.
 * Tapping a button runs that entry's function with a shared answer callback, which the dialog's
 * actions call to write the result into the label at the top.
 */
#include "app/ui/gallery/GalleryKit.h"
#include "app/ui/gallery/GalleryPage.h"
#include "data/dialog/DialogWrapper.h"
#include "engine/render/TextLabel.h"
#include "platform/TextSource.h"
#include "ui/Builder.h"
#include "ui/Button.h"

#include <functional>
#include <string>
#include <vector>

namespace Talvorn::App::Gallery {

namespace {

using Marrowgate::Dialog::DataPattern;
using Marrowgate::Dialog::DialogWrapper;

// One row of the table. The texts are bare pointers, which holds as long as they are string
// literals, as in Demos().
struct DialogDemo {
    const char* name;
    const char* caption;
    const char* button;
    // Shows the dialog; `answer` tells the page which button closed it.
    std::function<void(const std::function<void(std::string)>& answer)> show;
};

// The order here is the order on the page. The disk-full entry ignores the callback, so the label
// keeps its earlier text after it.
std::vector<DialogDemo> Demos() {
    return {
        {"OneButton", "One button: a message (disk full)", "Show the message",
         [](const auto&) { DialogWrapper::Current()->ShowDiskFull(); }},
        {"TwoButtons", "Two buttons: discard the changes?", "Ask to discard",
         [](const auto& answer) {
             // The callback is copied into the action, because the action may run after this
             // function has returned.
             DialogWrapper::Current()->ShowDiscardChanges([answer] { answer("OK"); });
         }},
        {"Destructive", "Two buttons, destructive: delete the event?", "Ask to delete",
         [](const auto& answer) {
             DialogWrapper::Current()->ShowDeleteEvent([answer] { answer("Delete"); });
         }},
        {"WithMessage", "Title and message: delete the workplace?", "Ask with a message",
         [](const auto& answer) {
             DialogWrapper::Current()->ShowDeleteOffice([answer] { answer("Delete"); });
         }},
        {"ThreeButtons", "Three buttons", "Ask three ways",
         [](const auto& answer) {
             using Platform::TextSource::GetLocalizedString;
             // Filled in by hand to give each of the three buttons its own action; the OK and
             // cancel titles are not set here and keep the pattern's defaults.
             DataPattern pattern;
             pattern.buttonNum = 3;
             pattern.title = GetLocalizedString("RESTORE_WITH_BACKUP");
             pattern.message = GetLocalizedString("PLEASE_REBOOT");
             pattern.okAction = [answer] { answer("OK"); };
             pattern.ok2Title = GetLocalizedString("QUIT_APP");
             pattern.ok2Action = [answer] { answer("Neutral"); };
             pattern.cancelAction = [answer] { answer("Cancel"); };
             DialogWrapper::Current()->ShowDialogCore(std::move(pattern));
         }},
    };
}

} // namespace

void BuildDialogsPage(Engine::ScreenObject& content) {
    auto build = Ui::Build(content);
    PageColumn column(content);
    const Engine::TopLeftRect last = column.Entry("LastAnswer", "The last answer", kTouch);
    auto& answerLabel = build.AddLabel("LastAnswer", last, "None yet", Ui::TextStyle::RowTitle);
    const auto answer = [&answerLabel](std::string text) { answerLabel.SetText("Answered: " + text); };
    for (const DialogDemo& demo : Demos()) {
        const Engine::TopLeftRect rect = column.Entry(demo.name, demo.caption, kTouch);
        // The name gets a prefix, as in "ShowOneButton", which sets the button apart from the
        // entry named "OneButton".
        auto& button = build.AddButton(std::string("Show") + demo.name, rect, demo.button);
        // The function is copied out of the demo: the table is a temporary that is gone once the
        // loop ends, so a captured reference to the entry would dangle.
        button.onClick = [show = demo.show, answer] { show(answer); };
    }
}

} // namespace Talvorn::App::Gallery
