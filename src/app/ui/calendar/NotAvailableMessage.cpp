/*
 * Fills a dialog pattern and hands it to the current dialog wrapper, with the English text
 * standing in when the lookup yields an empty string or "null".
 */
#include "app/ui/calendar/NotAvailableMessage.h"

#include "data/dialog/DataPattern.h"
#include "data/dialog/DialogWrapper.h"
#include "platform/TextSource.h"

namespace Marrowgate::MonthCalendar {

std::string NotAvailableMessage::Text() {
    const std::string text = Talvorn::Platform::TextSource::GetLocalizedString(kKey);
    return text.empty() || text == "null" ? std::string(kEnglish) : text;
}

void NotAvailableMessage::Show(std::string_view titleKey) {
    Dialog::DataPattern pattern;
    const std::string title =
        titleKey.empty() ? std::string() : Talvorn::Platform::TextSource::GetLocalizedString(titleKey);
    pattern.titleKey = std::string(titleKey);
    // Without a usable title text the message becomes the title and the body is left unset, so it
    // is not shown twice.
    if (title.empty() || title == "null") {
        pattern.title = Text();
    } else {
        pattern.title = title;
        pattern.message = Text();
    }
    Dialog::DialogWrapper::Current()->ShowDialogCore(std::move(pattern));
}

} // namespace Marrowgate::MonthCalendar
