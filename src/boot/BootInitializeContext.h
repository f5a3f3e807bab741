#pragma once

#include <string>

namespace Marrowgate::Boot {

// The error carrier of one boot run: a boot step reports failure only by calling SetError.
class BootInitializeContext {
public:
    bool hasError = false;
    std::string errorMessage; // empty until an error is set

    // Records the failure; a later call replaces the message.
    void SetError(std::string message);
};

} // namespace Marrowgate::Boot
