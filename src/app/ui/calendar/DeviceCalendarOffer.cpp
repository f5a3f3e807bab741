/*
 * Decides whether to ask the user about switching on device calendars, shows the question as a
 * two-button dialog and carries out the answer. ShowIfNeeded returns at once; the rest runs later
 * in the dialog's callbacks and then in the callback of the access request. Each later stage
 * therefore looks up the manager, the database or the month screen again instead of relying on the
 * earlier check.
 */
#include "app/ui/calendar/DeviceCalendarOffer.h"

#include "app/DesktopSettings.h"
#include "app/ui/calendar/Calendar.h"
#include "calendar/Util.h"
#include "data/ApplicationSetting.h"
#include "data/Database.h"
#include "data/dialog/DataPattern.h"
#include "device/DeviceCalendarManager.h"
#include "engine/Ref.h"
#include "frame/MainCanvas.h"
#include "platform/TextSource.h"
#include "savedata/eSaveFile.h"

#include <string>
#include <string_view>

namespace Marrowgate::MonthCalendar {

namespace {

// Every "{0}" of a text of the tables.
std::string WithName(std::string text, std::string_view name) {
    constexpr std::string_view placeholder = "{0}";
    // The search goes on behind the inserted name, so a name that itself contains "{0}" cannot
    // loop forever. With "{0} x {0}" and "Cal", the first hit is at 0, the search resumes at 3 and
    // finds the next at 6.
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + name.size())) {
        text.replace(at, placeholder.size(), name);
    }
    return text;
}

} // namespace

bool DeviceCalendarOffer::ShowIfNeeded(Calendar& calendar, std::function<void()> onClosed) {
    auto* manager = Data::DeviceCalendarManager::Instance();
    if (manager == nullptr || !Data::Database::IsLoaded() ||
        Data::Database::applicationSetting().useDeviceCalendar()) {
        return false;
    }
    // Comes after the other checks, so that an offer is not taken when it could not be shown.
    if (Talvorn::App::TakeCalendarsOffer().empty()) {
        return false;
    }
    using Talvorn::Platform::TextSource::GetLocalizedString;
    const std::string service = Data::Util::GetDeviceCalendarPrefix();
    Dialog::DataPattern pattern;
    pattern.buttonNum = 2;
    pattern.titleKey = "USE_DEVICE_CALENDAR";
    pattern.title = WithName(GetLocalizedString("USE_DEVICE_CALENDAR"), service);
    pattern.message = WithName(GetLocalizedString("Q_USE_DEVICE_CALENDAR"), service);
    pattern.cancelAction = onClosed;
    pattern.okAction = [ref = Talvorn::Engine::Ref<Calendar>::From(&calendar), onClosed] {
        // Runs before access is requested, so whoever waits for the answer is not held up by the
        // request or its result.
        if (onClosed) {
            onClosed();
        }
        auto* bridge = Data::DeviceCalendarManager::Instance();
        if (bridge == nullptr) {
            return;
        }
        // The switches change only with access granted, as the settings screen does it.
        bridge->StartRequestEntity([ref](bool granted) {
            if (!granted || !Data::Database::IsLoaded()) {
                return;
            }
            auto& setting = Data::Database::applicationSetting();
            setting.SetUseDeviceCalendar(true);
            setting.SetDisplayHolidays(true);
            Data::Database::Save(SaveData::eSaveFile::ApplicationSetting);
            // The settings are already saved here; only the redraw depends on the month screen
            // still being there.
            if (Calendar* live = ref.Get()) {
                live->UpdateDispAll(true);
            }
        });
    };
    Talvorn::Frame::MainCanvas::dialogWrapper()->ShowDialogCore(std::move(pattern));
    return true;
}

} // namespace Marrowgate::MonthCalendar
