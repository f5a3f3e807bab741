#pragma once

// The card that offers to show public holidays (they come from the device's holiday calendars).

#include "app/ui/tutorial/TutorialCardBase.h"

namespace Marrowgate::Tutorial {

class TutorialCardDisplayHolidays : public TutorialCardBase {
public:
    static constexpr std::string_view kObjectName = "TutorialCardDisplayHolidays";

    // Made under `container` at the container's width (not placed yet).
    static TutorialCardDisplayHolidays& Create(Talvorn::Engine::ScreenObject& container);

    Data::TutorialCard Card() const override { return Data::TutorialCard::DISPLAY_HOLIDAYS_SETTING; }

protected:
    void OnClickYesFunction() override { DoneWithCalendarAccess(); }
    void OnClickNoFunction() override { Done(false); }
    void Enable() override;
};

} // namespace Marrowgate::Tutorial
