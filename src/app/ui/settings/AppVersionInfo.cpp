/*
 * Turns a text label into a centred line showing the app version and, in brackets, the device
 * locale's name. The text is composed once in Setup and does not follow a later locale change.
 */
#include "app/ui/settings/AppVersionInfo.h"

#include "data/AppVersion.h"
#include "platform/DeviceLocale.h"
#include "ui/Theme.h"

namespace Marrowgate::Settings {

using Talvorn::Ui::Theme;

std::string AppVersionInfo::VersionText() {
    return "TALVORN ver." + Data::AppVersion::Current() + " (" + Talvorn::Platform::DeviceLocale::Name() +
           ")";
}

void AppVersionInfo::Setup() {
    Layout().element.preferredHeight = Theme::SettingVersionHeight;
    // Applied before the setters below, so that the secondary colour and the centring are not
    // overridden by the style.
    Theme::Apply(*this, Talvorn::Ui::TextStyle::RowSubtitle);
    SetColor(Theme::TextSecondary);
    SetAlignment(HorizontalAlignment::Center);
    SetVerticalAlignment(VerticalAlignment::Middle);
    SetWrap(false);
    SetEllipsis(true);
    SetRaycastTarget(false);
    SetText(VersionText());
}

} // namespace Marrowgate::Settings
