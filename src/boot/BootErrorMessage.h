#pragma once

#include <string>

namespace Marrowgate::Boot {

// What the boot error page says when a boot has failed, in one language.
struct BootErrorMessage {
    std::string title;
    std::string message;
    std::string retryButton;

    bool operator==(const BootErrorMessage&) const = default;
};

} // namespace Marrowgate::Boot
