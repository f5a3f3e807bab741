#include "ui/controls/OpenURLText.h"

#include "platform/UrlOpener.h"

namespace Talvorn::Ui {

void OpenURLText::OnClick() {
    TextButton::OnClick();
    if (!m_Url.empty()) {
        // A refused or failed open is logged by the opener; the link stays as it is.
        Platform::UrlOpener::Current()->Open(m_Url);
    }
}

} // namespace Talvorn::Ui
