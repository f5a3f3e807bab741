#pragma once

// The card that offers to show the device's own calendar events; its question names the device's
// calendar service, and its picture is that service's.

#include "app/ui/tutorial/TutorialCardBase.h"

namespace Marrowgate::Tutorial {

class TutorialCardUseDeviceCalendar : public TutorialCardBase {
public:
    static constexpr std::string_view kObjectName = "TutorialCardUseDeviceCalendar";

    static TutorialCardUseDeviceCalendar& Create(Talvorn::Engine::ScreenObject& container);

    Data::TutorialCard Card() const override { return Data::TutorialCard::USE_DEVICE_CALENDAR_SETTING; }
    // "Q_USE_DEVICE_CALENDAR" with the service's name.
    static std::string Question();

protected:
    void OnClickYesFunction() override { DoneWithCalendarAccess(); }
    void OnClickNoFunction() override { Done(false); }
    void Enable() override;

private:
    // The two services' pictures; the one of this platform shows.
    Talvorn::Engine::ScreenObject* m_Image_iCloud = nullptr;
    Talvorn::Engine::ScreenObject* m_Image_Google = nullptr;
};

} // namespace Marrowgate::Tutorial
