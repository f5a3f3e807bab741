/*
 * Records a boot failure as a flag together with its message.
 */
#include "boot/BootInitializeContext.h"

namespace Marrowgate::Boot {

void BootInitializeContext::SetError(std::string message) {
    errorMessage = std::move(message);
    hasError = true;
}

} // namespace Marrowgate::Boot
