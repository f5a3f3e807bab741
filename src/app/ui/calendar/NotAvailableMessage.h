#pragma once

// What a control whose screen is not built yet shows instead of doing nothing: a message through the
// dialog service, in the user's language.

#include <string>
#include <string_view>

namespace Marrowgate::MonthCalendar {

class NotAvailableMessage {
public:
    // The text key of the message, and its English text (what a table without the key shows).
    static constexpr std::string_view kKey = "NOT_AVAILABLE_YET";
    static constexpr std::string_view kEnglish = "Not available yet.";

    // The message in the current language.
    static std::string Text();
    // Shows it, titled by the text of `titleKey` when it has one (the message below), else by the message.
    static void Show(std::string_view titleKey = {});
};

} // namespace Marrowgate::MonthCalendar
