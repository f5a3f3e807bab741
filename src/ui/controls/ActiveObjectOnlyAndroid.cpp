/*
 * Resolves platform and force flags into one active state on awaking; forcing inactive matters
 * only on Android, where it cancels the default.
 */
#include "ui/controls/ActiveObjectOnlyAndroid.h"

#include "platform/PlatformFlags.h"

namespace Talvorn::Ui {

bool ActiveObjectOnlyAndroid::ShouldBeActive(bool isAndroid, bool forceActive, bool forceInactive) {
    return forceActive || (isAndroid && !forceInactive);
}

void ActiveObjectOnlyAndroid::Awake() {
    SetActive(ShouldBeActive(Platform::PlatformFlags::Current()->isAndroid, m_ForceActive, m_ForceInactive));
}

} // namespace Talvorn::Ui
