#pragma once

// One dialog's description: title, optional message and up to three buttons with their actions. Built per
// call by the DialogWrapper operations and handed to the presenter's core routine.

#include <functional>
#include <string>

namespace Marrowgate::Dialog {

using DialogAction = std::function<void()>;

class DataPattern {
public:
    // The cancel title is looked up now, in the language in force when the dialog is asked for.
    DataPattern();

    int buttonNum = 1;
    std::string title = "no title";
    // Empty: no message.
    std::string message;
    std::string okTitle = "OK";
    DialogAction okAction;
    bool okDesctructive = false;
    std::string cancelTitle;
    DialogAction cancelAction;
    std::string ok2Title = "OK2";
    DialogAction ok2Action;

    // The text key the title was looked up with, or empty when the title is literal; kept for logs and
    // for tests, the drawn dialog shows `title`.
    std::string titleKey;
};

} // namespace Marrowgate::Dialog
