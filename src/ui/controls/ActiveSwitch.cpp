/*
 * Picks one of two flags by platform on awaking; setters called later don't reapply it.
 */
#include "ui/controls/ActiveSwitch.h"

#include "platform/PlatformFlags.h"

namespace Talvorn::Ui {

void ActiveSwitch::Awake() {
    SetActive(Platform::PlatformFlags::Current()->isAndroid ? m_Android : m_Others);
}

} // namespace Talvorn::Ui
