/*
 * Builds the card that offers the device calendar, putting the service's name into the question
 * before BuildCard measures it, and switches the setting on.
 */
#include "app/ui/tutorial/TutorialCardUseDeviceCalendar.h"

#include "app/ui/tutorial/TutorialCards.h"
#include "calendar/Util.h"
#include "data/Database.h"
#include "engine/render/TextLabel.h"
#include "platform/TextSource.h"
#include "ui/Icon.h"
#include "ui/Theme.h"

namespace Marrowgate::Tutorial {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

// Replaces each "{0}" and goes on behind the inserted name, so a name that itself held "{0}" could
// not loop for ever. In "Show {0}" with "Abc" the match is at 5 and the search resumes at 8.
std::string TutorialCardUseDeviceCalendar::Question() {
    std::string text = Talvorn::Platform::TextSource::GetLocalizedString("Q_USE_DEVICE_CALENDAR");
    const std::string service = Data::Util::GetDeviceCalendarPrefix();
    for (std::size_t at = text.find("{0}"); at != std::string::npos;
         at = text.find("{0}", at + service.size())) {
        text.replace(at, 3, service);
    }
    return text;
}

TutorialCardUseDeviceCalendar& TutorialCardUseDeviceCalendar::Create(Engine::ScreenObject& container) {
    auto& card = container.AddChild<TutorialCardUseDeviceCalendar>(std::string(kObjectName));
    Engine::ScreenObject& picture = card.BuildCard(TutorialCards::ContainerWidth(container), Question());
    const auto addPicture = [&picture](const char* name, const Engine::Color& color) {
        auto& icon = picture.AddChild<Talvorn::Ui::Icon>(name, Talvorn::Ui::Icon::Kind::Calendar);
        // Both icons fill the same area, so one of them has to be inactive.
        icon.Layout().Stretch();
        icon.SetColor(color);
        icon.SetRaycastTarget(false);
        return &icon;
    };
    card.m_Image_iCloud = addPicture("iCloud", Theme::TextSecondary);
    card.m_Image_Google = addPicture("Google", Theme::Accent);
    // Our devices keep their calendars with the service of the name in the question.
    card.m_Image_iCloud->SetActive(false);
    card.m_Image_Google->SetActive(true);
    return card;
}

// Saving is left to Done, which does it after this call.
void TutorialCardUseDeviceCalendar::Enable() {
    Data::Database::applicationSetting().SetUseDeviceCalendar(true);
}

} // namespace Marrowgate::Tutorial
