#pragma once

// The label of the setting that switches device calendars on. When shown it activates the second of its
// icons (the device calendar service's mark; the others are hidden) and sets its text to
// "USE_DEVICE_CALENDAR" with {0} = the service's name (Util::GetDeviceCalendarPrefix()).
//
// The icons are the objects given in `icons`; the text goes to `textTarget` (the settings screen connects
// its label there) and is also kept in text().

#include "engine/Ref.h"
#include "engine/ScreenObjectBase.h"

#include <functional>
#include <string>
#include <vector>

namespace Marrowgate::Data {

class DeviceCalendarLocalizer : public Talvorn::Engine::ScreenObjectBase {
public:
    static constexpr std::size_t ShownIconIndex = 1;

    std::vector<Talvorn::Engine::Ref<Talvorn::Engine::ScreenObject>> icons;
    std::function<void(const std::string&)> textTarget;

    const std::string& text() const { return m_Text; }
    // Applies icon and text now (also done each time the object is shown).
    void Refresh();

protected:
    void OnEnable() override;

private:
    std::string m_Text;
};

} // namespace Marrowgate::Data
