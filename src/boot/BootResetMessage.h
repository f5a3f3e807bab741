#pragma once

#include <string>

namespace Marrowgate::Boot {

// The boot error page's texts for deleting all saved data, in one language: the button that offers
// it, the question that confirms it, and what the page says when the files could not be deleted.
struct BootResetMessage {
    std::string resetButton;
    std::string title;
    std::string message;
    std::string cancelButton;
    std::string confirmButton;
    std::string failedMessage;

    bool operator==(const BootResetMessage&) const = default;
};

} // namespace Marrowgate::Boot
