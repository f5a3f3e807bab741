#pragma once

// The app's main scene: the main canvas with the month calendar and, at the bottom, the menu of five
// buttons (Today, shift stamping, a new event, pay, the settings menu). A control whose screen is not built
// yet says so in a message instead of doing nothing.

#include "app/ui/calendar/IMonthDataSource.h"
#include "app/ui/calendar/NotAvailableMessage.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Talvorn::Engine {
class Scene;
}

namespace Marrowgate::MonthCalendar {

class Calendar;

class MainScreen {
public:
    // The English text of the message of a part not built yet.
    static constexpr std::string_view kNotAvailableMessage = NotAvailableMessage::kEnglish;
    // The buttons of the bottom menu, by object name.
    static constexpr std::string_view kMenuToday = "MenuToday";
    static constexpr std::string_view kMenuShift = "MenuShift";
    static constexpr std::string_view kMenuAddNewEvent = "MenuAddNewEvent";
    static constexpr std::string_view kMenuSalary = "MenuSalary";
    static constexpr std::string_view kMenuEtc = "MenuEtc";

    // Builds the scene's main canvas with the screen in its safe area; the month data of the running app
    // unless a source is given.
    static Calendar& Build(Talvorn::Engine::Scene& scene, std::shared_ptr<IMonthDataSource> source = nullptr);
    // The Shift button: stamping when a workplace exists, else the first-run setup.
    static void OnClickMenuShift(Calendar& calendar);
    // The menu button: the settings menu; the month shows what it changed once it closes.
    static void OpenEtcMenu(Calendar& calendar);
    // No workplace yet: the Shift and Salary buttons open the first-run setup instead.
    static bool NeedShiftSetup();
    // `onEnd` hears whether the setup was completed.
    static void OpenShiftSetup(std::function<void(bool)> onEnd = {});
};

} // namespace Marrowgate::MonthCalendar
