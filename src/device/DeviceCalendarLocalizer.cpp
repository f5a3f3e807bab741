/*
 * Shows one icon out of a list and builds a label that names the device calendar service, each
 * time the object is enabled or Refresh is called. An empty icon reference is skipped.
 */
#include "device/DeviceCalendarLocalizer.h"

#include "calendar/Util.h"
#include "platform/TextSource.h"

namespace Marrowgate::Data {

namespace {
constexpr std::string_view Placeholder = "{0}";
} // namespace

void DeviceCalendarLocalizer::OnEnable() {
    ScreenObjectBase::OnEnable();
    Refresh();
}

void DeviceCalendarLocalizer::Refresh() {
    for (std::size_t i = 0; i < icons.size(); ++i) {
        if (Talvorn::Engine::ScreenObject* icon = icons[i].Get()) {
            icon->SetActive(i == ShownIconIndex);
        }
    }
    m_Text = Talvorn::Platform::TextSource::GetLocalizedString("USE_DEVICE_CALENDAR");
    const std::string name = Util::GetDeviceCalendarPrefix();
    // Every "{0}" of the text; a translation may name the service more than once.
    for (std::size_t at = m_Text.find(Placeholder); at != std::string::npos;
         at = m_Text.find(Placeholder, at + name.size())) {
        // The search goes on behind the inserted name, so a name that itself contained the
        // placeholder could not cause an endless loop.
        m_Text.replace(at, Placeholder.size(), name);
    }
    if (textTarget) {
        textTarget(m_Text);
    }
}

} // namespace Marrowgate::Data
