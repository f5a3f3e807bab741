#pragma once

// The boot error page's own texts in each language it knows. The page cannot use the app's text
// tables: it is shown when the boot failed, which may be before they were loaded (or because they
// could not be). A language without texts here gets the English ones.

#include "boot/BootErrorMessage.h"
#include "boot/BootResetMessage.h"
#include "boot/SystemLanguage.h"

namespace Marrowgate::Boot {

class BootErrorText {
public:
    static BootErrorMessage Get(SystemLanguage language);
    // The texts of the current system language (the device locale).
    static BootErrorMessage Get();
    static BootResetMessage GetReset(SystemLanguage language);
};

} // namespace Marrowgate::Boot
