/*
 * Builds the card that asks about public holidays, with a red calendar icon in the picture area
 * BuildCard returns, and switches the setting on.
 */
#include "app/ui/tutorial/TutorialCardDisplayHolidays.h"

#include "app/ui/tutorial/TutorialCards.h"
#include "data/Database.h"
#include "platform/TextSource.h"
#include "ui/Icon.h"
#include "ui/Theme.h"

namespace Marrowgate::Tutorial {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

// The container's width should be settled before this, as the question is wrapped and the card's
// height fixed here.
TutorialCardDisplayHolidays& TutorialCardDisplayHolidays::Create(Engine::ScreenObject& container) {
    auto& card = container.AddChild<TutorialCardDisplayHolidays>(std::string(kObjectName));
    Engine::ScreenObject& picture =
        card.BuildCard(TutorialCards::ContainerWidth(container),
                       Talvorn::Platform::TextSource::GetLocalizedString("Q_DISPLAY_HOLIDAYS"));
    auto& icon = picture.AddChild<Talvorn::Ui::Icon>("Holidays", Talvorn::Ui::Icon::Kind::Calendar);
    icon.Layout().Stretch();
    icon.SetColor(Theme::SystemColor(Data::ColorName::RED));
    icon.SetRaycastTarget(false);
    return card;
}

// Done calls this with the database loaded and saves the application settings right after.
void TutorialCardDisplayHolidays::Enable() {
    Data::Database::applicationSetting().SetDisplayHolidays(true);
}

} // namespace Marrowgate::Tutorial
